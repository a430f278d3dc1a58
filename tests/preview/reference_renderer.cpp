// reference_renderer.cpp -- the reference routine: one frame of the turning preview in integers.
#include "tests/preview/reference_renderer.h"

#include <cassert>
#include <cstring>

#include "model/object_model.h"
#include "preview/trig_tables.h"

namespace {

// Products of the rotation carry 9 fractional bits. Adding half a unit and
// shifting right arithmetically rounds to the nearest pixel with halves going
// up (towards +infinity), not to even: P = -256 gives 0 and P = -257 gives -1.
constexpr int FRACTION_BITS = 9;
constexpr int32_t HALF_PIXEL = 1 << (FRACTION_BITS - 1);
static_assert((1 << FRACTION_BITS) == TRIG_SCALE);

// The bytes of the layers and flags are signed on the old machine: only 1..127
// count, so a byte of 128..255 (possible only from a foreign file) is empty.
bool IsDrawn(uint8_t byte) { return static_cast<int8_t>(byte) >= 1; }

}  // namespace

PreviewParams StartupPreviewParams(const uint8_t* backgroundImage, uint8_t* targetImage,
                                   const PreviewBuffers& buffers) {
    PreviewParams params{};
    params.backgroundImage = backgroundImage;
    params.targetImage = targetImage;
    params.angle = 0;
    params.baseX = 0;
    params.baseY = 0;
    params.cosTable = cosTable;
    params.sinTable = sinTable;
    params.layerBuffer = buffers.layers;
    params.columnFlags = buffers.flags;
    params.colourOffset = PREVIEW_COLOUR_OFFSET;
    params.copyWords = PREVIEW_COPY_WORDS;
    params.rowLength = PREVIEW_ROW_LENGTH;
    params.viewHeight = PREVIEW_VIEW_HEIGHT;
    return params;
}

void PreviewRenderer(const PreviewParams& params) {
    const int angle = params.angle;
    const int baseX = params.baseX;
    const int baseY = params.baseY;
    assert(angle >= 0 && angle < TRIG_TABLE_ENTRIES);
    assert(baseX >= 0 && baseX <= MAX_BASE && baseY >= 0 && baseY <= MAX_BASE);

    // Painter's order: both loops run the way the columns' screen rows grow,
    // so nearer columns are drawn later and cover farther ones. The tests are
    // made in this order, so 90, 180 and 270 take the earlier quadrant.
    //   0..90: x up, y up      91..180: x up, y down
    //   181..270: x down, y down   271..359: x down, y up
    const bool xUp = angle <= 180;
    const bool yUp = angle <= 90 || angle > 270;

    // The background copy erases the previous frame. With 3000 words it takes
    // the header and all 71 x 81 pixels of the box, and 245 bytes beyond them,
    // which both stores hold.
    std::memcpy(params.targetImage, params.backgroundImage, 2u * params.copyWords);

    // The centre is cell baseX div 2: for an even base that is half a cell off
    // the middle, so an 8 x 8 object turns about a point beside its middle.
    const int32_t cx = baseX / 2;
    const int32_t cy = baseY / 2;
    const int32_t s = params.sinTable[angle];
    const int32_t c = params.cosTable[angle];
    // A layer takes (baseX + 1) * (baseY + 1) bytes while a row inside it is
    // only baseX long: the layout of the old store, kept as it is.
    const int32_t layerStride = (baseX + 1) * (baseY + 1);
    const int32_t rowLength = params.rowLength;
    const int32_t centreColumn = rowLength / 2;
    const int32_t centreRow = params.viewHeight / 2;
    const uint8_t offset = static_cast<uint8_t>(params.colourOffset & 0xFF);
    uint8_t* pixels = params.targetImage + 4;  // past the two header words

    for (int i = 0; i < baseX; ++i) {
        const int32_t x = xUp ? i : baseX - 1 - i;
        for (int j = 0; j < baseY; ++j) {
            const int32_t y = yUp ? j : baseY - 1 - j;
            const int32_t cell = y * baseX + x;
            // One byte test rejects an empty column before any multiplication.
            if (!IsDrawn(params.columnFlags[cell])) continue;
            const int32_t dx = x - cx;
            const int32_t dy = y - cy;
            // Exact products within +-16,384: no overflow in 32 bits.
            const int32_t p = dx * s + dy * c;
            const int32_t q = dx * c - dy * s;
            const int32_t row = ((p + HALF_PIXEL) >> FRACTION_BITS) + centreRow;
            const int32_t column = ((q + HALF_PIXEL) >> FRACTION_BITS) + centreColumn;
            // Layer f is drawn f rows above the ground pixel, so a column's own
            // voxels never cover each other.
            int32_t pixel = row * rowLength + column;
            int32_t voxel = cell;
            for (int f = 0; f < PREVIEW_LAYERS; ++f) {
                const uint8_t v = params.layerBuffer[voxel];
                if (IsDrawn(v)) pixels[pixel] = static_cast<uint8_t>(v + offset);
                pixel -= rowLength;
                voxel += layerStride;
            }
        }
    }
}
