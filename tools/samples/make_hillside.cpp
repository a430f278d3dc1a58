// make_hillside.cpp -- writes the terraced hillside the README's pictures of
// shadows and lines show (docs/HILLSIDE.3MP).
//
// make_hillside FILE writes it. The hillside is random but the same every
// time: terraces of different heights raised by rectangles a fixed sequence
// of numbers places, on a base whose edges stay bare ground but where the
// terraces' tops jut out over them, with a bridge over a gap between two of
// them and a tree on the highest, so that parts stand in front of others and
// some float above the ground. Heights below
// count up from 0 at the ground (floor 27).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include "objfile/object_file.h"

namespace {

constexpr int GROUND = FLOOR_COUNT - 1;  // floor of height 0
constexpr int BASE_X = 20;
constexpr int BASE_Y = 16;

// The numbers the hillside is made of: a linear congruential sequence
// (the C standard's example), so every build writes the same file.
class Sequence {
public:
    int Next(int below) {
        state_ = state_ * 1103515245u + 12345u;
        return static_cast<int>((state_ >> 16) & 0x7FFF) % below;
    }

private:
    uint32_t state_ = 2025;
};

Colour Rgb(int red, int green, int blue) {
    return Colour{static_cast<uint8_t>(blue), static_cast<uint8_t>(green), static_cast<uint8_t>(red)};
}

void Cube(ObjectFile& object, int x, int y, int height, int colour) {
    if (x < 0 || y < 0 || x >= object.baseX || y >= object.baseY || height < 0 || height > GROUND) return;
    object.cells[x][y][GROUND - height] = static_cast<uint8_t>(colour);
}

void Hillside(ObjectFile& o) {
    o = ObjectFile();
    o.baseX = BASE_X;
    o.baseY = BASE_Y;
    for (int k = 0; k < COLOUR_COUNT; ++k) o.colours[k] = Rgb(k * 2 + 10, k * 2 + 10, k * 2 + 10);
    o.colours[0] = Rgb(14, 40, 10);  // 1..4 grass, one a terrace's level
    o.colours[1] = Rgb(18, 44, 12);
    o.colours[2] = Rgb(22, 48, 14);
    o.colours[3] = Rgb(27, 52, 16);
    o.colours[4] = Rgb(40, 28, 16);  // 5, 6 earth
    o.colours[5] = Rgb(34, 23, 13);
    o.colours[6] = Rgb(38, 38, 40);  // 7, 8 stone
    o.colours[7] = Rgb(30, 30, 33);
    o.colours[8] = Rgb(44, 30, 14);   // 9 wood
    o.colours[9] = Rgb(10, 34, 14);   // 10 leaves
    o.colours[10] = Rgb(60, 30, 44);  // 11 flowers

    // The terraces: each rectangle raises what it covers to its level.
    Sequence numbers;
    int height[BASE_X][BASE_Y] = {};
    for (int k = 0; k < 9; ++k) {
        const int w = 4 + numbers.Next(9), d = 4 + numbers.Next(7);
        const int x0 = 1 + numbers.Next(BASE_X - 1 - w), y0 = 1 + numbers.Next(BASE_Y - 1 - d);
        const int level = 1 + numbers.Next(3) + k / 2;
        for (int x = x0; x < x0 + w; ++x)
            for (int y = y0; y < y0 + d; ++y) height[x][y] = std::max(height[x][y], level);
    }
    // A gap through the hill, two columns wide, and the bridge over it.
    for (int y = 0; y < BASE_Y; ++y)
        for (int x = 9; x <= 10; ++x) height[x][y] = 0;
    int top = 0, topX = 0, topY = 0;
    for (int x = 0; x < BASE_X; ++x)
        for (int y = 0; y < BASE_Y; ++y) {
            const int h = height[x][y];
            for (int z = 0; z < h; ++z) {
                const bool surface = z == h - 1;
                const int colour = surface      ? 1 + (h + numbers.Next(2)) % 4
                                   : z >= h - 2 ? 5 + numbers.Next(2)
                                                : 7 + numbers.Next(2);
                Cube(o, x, y, z, colour);
            }
            if (h > 0 && numbers.Next(12) == 0) Cube(o, x, y, h, 11);
            if (h > top) top = h, topX = x, topY = y;
        }
    // Ledges: where a terrace reaches the bare front row or right column,
    // its top juts out over it.
    for (int x = 0; x < BASE_X; ++x)
        if (height[x][BASE_Y - 2] >= 3) Cube(o, x, BASE_Y - 1, height[x][BASE_Y - 2] - 1, 1 + x % 4);
    for (int y = 0; y < BASE_Y; ++y)
        if (height[BASE_X - 2][y] >= 3) Cube(o, BASE_X - 1, y, height[BASE_X - 2][y] - 1, 1 + y % 4);
    const int bridge = std::max(2, std::min(height[8][7], height[11][7]) - 1);
    for (int x = 8; x <= 11; ++x)
        for (int y = 7; y <= 8; ++y) Cube(o, x, y, bridge, 9);
    // The tree: a trunk and a crown that overhangs its terrace.
    for (int z = top; z < top + 4; ++z) Cube(o, topX, topY, z, 9);
    for (int dx = -2; dx <= 2; ++dx)
        for (int dy = -2; dy <= 2; ++dy)
            for (int z = top + 3; z < top + 6; ++z)
                if (dx * dx + dy * dy + (z - top - 4) * (z - top - 4) <= 5) Cube(o, topX + dx, topY + dy, z, 10);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_hillside FILE\n");
        return 2;
    }
    static ObjectFile object;
    Hillside(object);
    const WriteOutcome outcome = SaveObjectFile(argv[1], object);
    if (outcome.result != WriteResult::Written) {
        std::fprintf(stderr, "make_hillside: %s: %s\n", argv[1], outcome.message.c_str());
        return 1;
    }
    return 0;
}
