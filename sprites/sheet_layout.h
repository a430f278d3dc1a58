// sheet_layout.h -- where each frame lies on a sheet: today a uniform grid,
// frames a row and padding apart.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "sprites/sprite_frames.h"

// One frame on the sheet: the part of frame `frame` kept (in unscaled frame
// pixels), drawn with its top left corner at (x, y) of the sheet, each pixel
// a scale x scale block.
struct PlacedFrame {
    size_t frame = 0;
    FrameBox box;
    int x = 0;
    int y = 0;
};

struct SheetLayout {
    int width = 0;
    int height = 0;
    int scale = 1;
    std::vector<PlacedFrame> placed;
};

// The size of a grid of count cells of cellWidth x cellHeight, `columns` a
// row (at least 1), with padding between the cells and around them: in 64
// bits, so that any sizes the options allow are computed exactly and can be
// checked against the size cap before anything is drawn.
struct SheetSize {
    uint64_t width = 0;
    uint64_t height = 0;
};
SheetSize GridSize(size_t count, int cellWidth, int cellHeight, int columns, int padding);

// The grid itself: frame k, its part box at scale, in column k mod columns
// and row k div columns. The size must have passed the size cap.
SheetLayout GridLayout(size_t count, const FrameBox& box, int scale, int columns, int padding);
