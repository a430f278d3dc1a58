// sheet_layout.cpp -- the uniform grid of frames.
#include "sprites/sheet_layout.h"

#include <algorithm>

// Lays equal frames on a grid: frames are numbered into cells, the furthest cell used gives the
// sheet's size, and each frame's corner follows from its cell. The size and the corners must use
// the same cell size and padding, or frames would run over the edge.
std::vector<GridCell> RowByRow(size_t count, int columns) {
    std::vector<GridCell> cells;
    cells.reserve(count);
    const size_t perRow = static_cast<size_t>(std::max(columns, 1));
    for (size_t k = 0; k < count; ++k) cells.push_back({static_cast<int>(k / perRow), static_cast<int>(k % perRow)});
    return cells;
}

SheetSize GridSize(const std::vector<GridCell>& cells, int cellWidth, int cellHeight, int padding) {
    uint64_t columns = 0, rows = 0;
    for (const GridCell& cell : cells) {
        columns = std::max<uint64_t>(columns, static_cast<uint64_t>(cell.column) + 1);
        rows = std::max<uint64_t>(rows, static_cast<uint64_t>(cell.row) + 1);
    }
    const uint64_t p = static_cast<uint64_t>(padding);
    // Each cell brings the padding after it, and p is the one before the first: 3 columns of 10
    // with padding 2 give 2 + 3 * 12 = 38.
    return SheetSize{p + columns * (static_cast<uint64_t>(cellWidth) + p),
                     p + rows * (static_cast<uint64_t>(cellHeight) + p)};
}

SheetLayout GridLayout(const std::vector<GridCell>& cells, const FrameBox& box, int scale, int padding) {
    const int cellWidth = box.width * scale, cellHeight = box.height * scale;
    const SheetSize size = GridSize(cells, cellWidth, cellHeight, padding);
    SheetLayout layout;
    layout.width = static_cast<int>(size.width);
    layout.height = static_cast<int>(size.height);
    layout.scale = scale;
    layout.placed.reserve(cells.size());
    // With those numbers column 2 starts at 2 + 2 * 12 = 26 and ends at 36, leaving the last 2 as
    // padding.
    for (size_t k = 0; k < cells.size(); ++k)
        layout.placed.push_back(PlacedFrame{k, box, padding + cells[k].column * (cellWidth + padding),
                                            padding + cells[k].row * (cellHeight + padding)});
    return layout;
}
