// sheet_layout.cpp -- the uniform grid of frames.
#include "sprites/sheet_layout.h"

SheetSize GridSize(size_t count, int cellWidth, int cellHeight, int columns, int padding) {
    const uint64_t perRow = static_cast<uint64_t>(columns);
    const uint64_t rows = (count + perRow - 1) / perRow;
    const uint64_t p = static_cast<uint64_t>(padding);
    return SheetSize{p + perRow * (static_cast<uint64_t>(cellWidth) + p),
                     p + rows * (static_cast<uint64_t>(cellHeight) + p)};
}

SheetLayout GridLayout(size_t count, const FrameBox& box, int scale, int columns, int padding) {
    const int cellWidth = box.width * scale, cellHeight = box.height * scale;
    const SheetSize size = GridSize(count, cellWidth, cellHeight, columns, padding);
    SheetLayout layout;
    layout.width = static_cast<int>(size.width);
    layout.height = static_cast<int>(size.height);
    layout.scale = scale;
    for (size_t k = 0; k < count; ++k) {
        const int column = static_cast<int>(k % static_cast<size_t>(columns));
        const int row = static_cast<int>(k / static_cast<size_t>(columns));
        layout.placed.push_back(
            PlacedFrame{k, box, padding + column * (cellWidth + padding), padding + row * (cellHeight + padding)});
    }
    return layout;
}
