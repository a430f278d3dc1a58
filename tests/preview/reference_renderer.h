// reference_renderer.h -- the preview's first renderer, kept as the reference
// the fast one (preview/preview_scene.h) must match pixel for pixel: its
// parameter record, its two byte buffers and the routine that draws one frame.
//
// The object is packed beforehand (reference_packing.h) into 28 byte layers and
// one flag per base cell. PreviewRenderer turns it about the vertical axis
// through the centre of its base by a whole number of degrees, one pixel per
// cell, each layer one pixel row above the one below, and draws it over a
// clean copy of the background into the target image. Integers only.
#pragma once

#include <cstdint>

#include "preview/preview_layout.h"

constexpr int LAYER_BUFFER_BYTES = 57346;  // store size; a 32 x 32 base uses 30,492
constexpr int COLUMN_FLAG_BYTES = 2050;    // store size; a 32 x 32 base uses 1,024

// The renderer's only argument, 19 words in the old program's order; each
// reference (two words there) is a pointer here. The start-up words come from
// StartupPreviewParams; baseX and baseY are set once per object, angle before
// every frame.
struct PreviewParams {
    const uint8_t* backgroundImage;  // ScreenImage bytes (header first): the clean box
    uint8_t* targetImage;            // ScreenImage bytes drawn into
    int16_t angle;                   // degrees, 0..359
    int16_t baseX;                   // cells along x, 1..32 (0: nothing but the copy)
    int16_t baseY;                   // cells along y, 1..32 (0: nothing but the copy)
    const int32_t* cosTable;         // 360 entries, scale 512
    const int32_t* sinTable;         // 360 entries, scale 512
    const uint8_t* layerBuffer;      // layer k at k*(baseX+1)*(baseY+1), cell at y*baseX + x
    const uint8_t* columnFlags;      // one byte per cell at y*baseX + x
    uint16_t colourOffset;           // low 8 bits added to each drawn colour number: 46
    uint16_t copyWords;              // 16-bit words copied from background to target: 3000
    uint16_t rowLength;              // bytes per target row: 71
    uint16_t viewHeight;             // twice the ground row of the centre: 105
};

// The stores a packed object lives in (layouts above; reference_packing.h fills them).
struct PreviewBuffers {
    uint8_t layers[LAYER_BUFFER_BYTES];
    uint8_t flags[COLUMN_FLAG_BYTES];
};

// The record with its start-up words: the two images, the trig tables (which
// must be built, trig_tables.h), the buffers and the four constants; angle 0
// and a base of 0 x 0. Both images must hold at least PREVIEW_COPY_WORDS words.
PreviewParams StartupPreviewParams(const uint8_t* backgroundImage, uint8_t* targetImage, const PreviewBuffers& buffers);

// Draws one frame: copies copyWords words of the background over the target,
// then every column whose flag (a signed byte) is 1 or more, in the painter's
// order of the angle's quadrant. A layer byte v of 1..127 becomes the pixel
// (v + colourOffset) mod 256; 0 and 128..255 are empty. Changes only the
// target. The caller keeps angle in 0..359 and each base in 0..32 (asserted);
// for the default constants every pixel drawn then lies in rows 2..75 and
// columns 12..58 of a 71-byte-row image, and no buffer is read past the
// 30,492 layer bytes and 1,024 flags a 32 x 32 base uses.
void PreviewRenderer(const PreviewParams& params);
