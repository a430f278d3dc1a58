// random_objects.h -- the random objects and palettes the sprite tests draw.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <random>

#include "common/colour.h"
#include "model/object_model.h"
#include "tests/support/test_objects.h"

// Cells over the whole store (the stored-only column and row too, which must
// not show): mostly colours 1..25, some foreign values 26..255, some values
// whose high byte is set, denser near the ground.
inline std::unique_ptr<ObjectModel> RandomObject(std::mt19937& random, int baseX, int baseY, double density) {
    auto object = EmptyObject(baseX, baseY);
    std::uniform_real_distribution<double> unit(0, 1);
    std::uniform_int_distribution<int> colour(1, 25), foreign(26, 255), high(1, 127);
    for (int x = 0; x < CELL_STORE; ++x)
        for (int y = 0; y < CELL_STORE; ++y)
            for (int floor = 0; floor < FLOOR_COUNT; ++floor) {
                const double chance = density * (0.3 + 0.7 * floor / GROUND_FLOOR);
                if (unit(random) >= chance) continue;
                int value = unit(random) < 0.85 ? colour(random) : foreign(random);
                const double kind = unit(random);
                if (kind < 0.05)
                    value = high(random) << 8;  // low byte 0: empty
                else if (kind < 0.1)
                    value |= high(random) << 8;
                object->cells[x][y][floor] = static_cast<int16_t>(value);
            }
    return object;
}

inline std::array<Rgb8, 256> RandomPalette(std::mt19937& random) {
    std::array<Rgb8, 256> palette;
    std::uniform_int_distribution<int> channel(0, 255);
    for (Rgb8& c : palette) c = Rgb8{uint8_t(channel(random)), uint8_t(channel(random)), uint8_t(channel(random))};
    return palette;
}
