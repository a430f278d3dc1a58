// reference_packing.cpp -- turns the cell store into the reference renderer's byte layers.
#include "tests/preview/reference_packing.h"

#include <cassert>

#include "tests/preview/reference_renderer.h"

namespace {

uint8_t LowByte(int16_t value) { return static_cast<uint8_t>(value & 0xFF); }

// The renderer draws a byte when, read as a signed byte, it is 1 or more.
bool IsDrawn(uint8_t byte) { return static_cast<int8_t>(byte) >= 1; }

}  // namespace

void PackPreviewObject(const ObjectModel& object, uint8_t* layers, uint8_t* flags) {
    const int baseX = object.baseX;
    const int baseY = object.baseY;
    assert(baseX >= 1 && baseX <= MAX_BASE && baseY >= 1 && baseY <= MAX_BASE);
    const int layerStride = (baseX + 1) * (baseY + 1);

    for (int x = 0; x < baseX; ++x) {
        for (int y = 0; y < baseY; ++y) {
            const int cell = y * baseX + x;
            // The flag only has to say whether the column holds anything the
            // renderer draws. The old packer took the first floor from the top
            // whose value was above 0, so a foreign value of 128..255 (or 256
            // and up) on top hid every colour below it; here the flag is the
            // first value the renderer itself would draw, so such a column
            // shows its ordinary voxels and an empty one keeps flag 0.
            uint8_t flag = 0;
            for (int floor = 0; floor < FLOOR_COUNT; ++floor) {
                const uint8_t value = LowByte(object.cells[x][y][floor]);
                if (IsDrawn(value)) {
                    flag = value;
                    break;
                }
            }
            flags[cell] = flag;
            for (int k = 0; k < PREVIEW_LAYERS; ++k) {
                layers[k * layerStride + cell] = LowByte(object.cells[x][y][GROUND_FLOOR - k]);
            }
        }
    }
}
