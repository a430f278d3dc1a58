// scene_cells.h -- the packed scene itself: each base cell's floors as
// finished palette entries, what the scene renderers draw from.
//
// Plain data, shared by the packing and the frames (preview_scene.h) and the
// three draws (scene_strips.h), so neither needs the other's header for it.
#pragma once

#include <cstdint>

#include "model/object_model.h"

constexpr int SCENE_CELLS = MAX_BASE * MAX_BASE;  // 1,024 cells, cell (x, y) at y * MAX_BASE + x
constexpr int SCENE_CELL_BYTES = 32;              // per cell: 28 floors and 4 bytes of padding (0)

// Cells first .. end - 1 along one axis; empty when first == end.
struct SceneSpan {
    int first;
    int end;
};

struct PreviewScene {
    // The base, 1..MAX_BASE each way, which places the centre of the turn;
    // 0 x 0 when the packed base was out of range.
    int baseX = 0;
    int baseY = 0;
    // The smallest box of cells holding every drawn floor; both spans are
    // empty when nothing is drawn (a frame is then the background copy).
    SceneSpan drawnX = {0, 0};
    SceneSpan drawnY = {0, 0};
    // pixels[cell][k]: the palette entry that floor k (0 the top) shows,
    // (low byte + 46) mod 256, or 0 where the floor is not drawn: a drawn
    // entry is 47..173, never 0. The padding and all cells outside the base
    // are 0.
    alignas(64) uint8_t pixels[SCENE_CELLS][SCENE_CELL_BYTES];
};
