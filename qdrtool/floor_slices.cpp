// floor_slices.cpp -- drawing an object's floors from above onto a grid.
#include "qdrtool/floor_slices.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace {

// The low byte of cell (x, y) on the floor of height `height`: 0 when empty.
int CellAt(const ObjectModel& object, int x, int y, int height) {
    // Stored floors count from the top down, so height 0 is index GROUND_FLOOR and each step up
    // lowers the index by one. The height must stay in 0..GROUND_FLOOR or the index leaves the
    // array.
    return object.cells[x][y][GROUND_FLOOR - height] & 0xFF;
}

}  // namespace

int SliceCount(const ObjectModel& object, bool allFloors) {
    if (allFloors) return FLOOR_COUNT;
    // The scan runs from the top, so the first filled cell fixes the count: one at height 4
    // returns 5. Height 0 is not tested, as the answer is 1 whether or not it is filled.
    for (int height = FLOOR_COUNT - 1; height > 0; --height)
        for (int x = 0; x < object.baseX; ++x)
            for (int y = 0; y < object.baseY; ++y)
                if (CellAt(object, x, y, height) != 0) return height + 1;
    return 1;
}

SheetLayout SlicesLayout(int baseX, int baseY, int count, const SliceGrid& grid) {
    // std::clamp needs its upper bound to be no lower than its lower one, hence the max for a
    // count of 0. With 5 slices, 8 columns become 5.
    const int perRow = std::clamp(grid.columns, 1, std::max(count, 1));
    return GridLayout(RowByRow(static_cast<size_t>(count), perRow), FrameBox{0, 0, baseX, baseY}, grid.scale,
                      grid.padding);
}

RgbaImage DrawSlices(const ObjectModel& object, const std::array<Rgb8, 256>& palette, const SheetLayout& layout) {
    RgbaImage image;
    image.width = layout.width;
    image.height = layout.height;
    ReserveForEncoding(image);
    // All zeros is transparent, so empty cells and padding need no drawing.
    image.pixels.assign(4 * static_cast<size_t>(image.width) * static_cast<size_t>(image.height), 0);
    const int scale = layout.scale;
    const size_t rowBytes = 4 * static_cast<size_t>(image.width);
    for (const PlacedFrame& placed : layout.placed) {
        // The frame number serves as the height, which holds for layouts numbered as SlicesLayout
        // does.
        const int height = static_cast<int>(placed.frame);
        for (int y = 0; y < object.baseY; ++y) {
            // The slice's row of cells is drawn once, then copied to the
            // other rows of its blocks.
            uint8_t* first =
                &image.pixels[static_cast<size_t>(placed.y + y * scale) * rowBytes + 4 * static_cast<size_t>(placed.x)];
            for (int x = 0; x < object.baseX; ++x) {
                const int value = CellAt(object, x, y, height);
                if (value == 0) continue;
                const Rgb8 colour = palette[static_cast<size_t>(CellColourEntry(value))];
                for (int s = 0; s < scale; ++s) {
                    uint8_t* pixel = first + 4 * static_cast<size_t>(x * scale + s);
                    pixel[0] = colour.red;
                    pixel[1] = colour.green;
                    pixel[2] = colour.blue;
                    pixel[3] = 255;
                }
            }
            // The copy takes the transparent pixels of empty cells along. At scale 3, image rows 1
            // and 2 of the block repeat row 0; at scale 1 nothing is copied.
            const size_t blockRow = 4 * static_cast<size_t>(object.baseX * scale);
            for (int s = 1; s < scale; ++s) std::memcpy(first + static_cast<size_t>(s) * rowBytes, first, blockRow);
        }
    }
    return image;
}
