// sheet_layout.h -- where each frame lies on a sheet: a uniform grid of cells,
// padding apart, each frame in the cell it is given.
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

// A frame's cell in a grid.
struct GridCell {
    int row = 0;
    int column = 0;
};

// The cells of count frames laid row by row, `columns` a row (at least 1):
// frame k in column k mod columns and row k div columns.
std::vector<GridCell> RowByRow(size_t count, int columns);

// The size of a grid whose frames lie in these cells, each cellWidth x
// cellHeight pixels, as many columns and rows as the cells reach, with
// padding between the cells and around them: in 64 bits, so that any sizes
// the options allow are computed exactly and can be checked against the size
// cap before anything is drawn.
struct SheetSize {
    uint64_t width = 0;
    uint64_t height = 0;
};
SheetSize GridSize(const std::vector<GridCell>& cells, int cellWidth, int cellHeight, int padding);

// The grid itself: frame k, its part box at scale, in cells[k]; a cell no
// frame takes stays transparent. The size must have passed the size cap.
SheetLayout GridLayout(const std::vector<GridCell>& cells, const FrameBox& box, int scale, int padding);
