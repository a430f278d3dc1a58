// fuzz_legacy_reader.cpp -- libFuzzer target for the .QDR reader and its conversion.
//
// Each input is tried as it is and fitted to the length its header asks for.
// A converted grid may only hold cubes inside the legacy object's columns and
// levels; the grid's own bounds are watched by the sanitizers.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "converter/legacy_format.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

void Convert(const uint8_t* data, size_t size) {
    auto legacy = std::make_unique<LegacyObject>();
    if (!ParseLegacyBytes(data, size, size, *legacy)) return;
    Check(legacy->columns <= LEGACY_MAX_BASE && legacy->rows <= LEGACY_MAX_BASE);
    auto grid = std::make_unique<ConvertedGrid>();
    if (ConvertLegacyObject(*legacy, *grid) == ConvertResult::TooBig) {
        for (const auto& plane : grid->cells)
            for (const auto& column : plane)
                for (uint8_t cell : column) Check(cell == 0);
        return;
    }
    Check(legacy->columns <= MAX_BASE && legacy->rows <= MAX_BASE);
    for (int x = 0; x < CELL_STORE; ++x)
        for (int y = 0; y < CELL_STORE; ++y)
            for (int z = 0; z < FLOOR_COUNT; ++z) {
                const uint8_t cell = grid->cells[x][y][z];
                if (cell == 0) continue;
                Check(x >= 1 && x <= legacy->columns && y >= 1 && y <= legacy->rows);
                const int level = FLOOR_COUNT - 1 - z;
                Check(level >= legacy->bottomLevels[x][y] && level <= legacy->topLevels[x][y]);
                Check(cell == legacy->columnColours[x][y] && cell != LEGACY_NO_COLOUR);
            }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Convert(data, size);
    if (size >= 2) {
        std::vector<uint8_t> fitted(data, data + size);
        fitted[0] = static_cast<uint8_t>(data[0] % (LEGACY_MAX_BASE + 1));
        fitted[1] = static_cast<uint8_t>(data[1] % (LEGACY_MAX_BASE + 1));
        fitted.resize(LegacyFileLength(fitted[0], fitted[1]), 0);
        Convert(fitted.data(), fitted.size());
    }
    return 0;
}
