// box_transforms.cpp -- the bulk edits of a box of cells.
#include "model/box_transforms.h"

#include <cassert>
#include <cstddef>
#include <utility>

namespace {

// Copies, fills and rearranges boxes of cells directly in the object's store. Most edits hand a
// small visitor to EachCell, which walks the box after asserting that it lies in the store.
// Turning and moving only supply a coordinate mapping to Relocate, which copies the content out,
// checks the targets, empties the box and writes the cells back. Pasting walks a block instead of
// a box, and pouring spreads from one cell with its own stack.
[[maybe_unused]] bool InStore(const CellBox& box) {
    return box.x0 >= 0 && box.x0 <= box.x1 && box.x1 < CELL_STORE && box.y0 >= 0 && box.y0 <= box.y1 &&
           box.y1 < CELL_STORE && box.top >= 0 && box.top <= box.bottom && box.bottom < FLOOR_COUNT;
}

// Calls visit(x, y, floor) for every cell of the box.
template <typename Visit>
void EachCell(const CellBox& box, Visit visit) {
    // With NDEBUG defined this check disappears, and keeping the box inside the store rests on the
    // caller alone.
    assert(InStore(box));
    for (int x = box.x0; x <= box.x1; ++x)
        for (int y = box.y0; y <= box.y1; ++y)
            for (int f = box.top; f <= box.bottom; ++f) visit(x, y, f);
}

// Takes the box's content out and puts each cell where `place` sends it
// (given the cell's offsets in the box, it sets the target's x, y and floor).
// Cells landing outside the limits are dropped, unless one of them is
// filled: then nothing changes.
template <typename Place>
bool Relocate(ObjectModel& object, const CellBox& box, const CellLimits& limits, Place place) {
    // Working from a copy lets the old and new places overlap: no write can destroy a cell still
    // to be moved.
    const CellBlock block = CopyCells(object, box);
    for (int f = 0; f < block.floors; ++f)
        for (int y = 0; y < block.rows; ++y)
            for (int x = 0; x < block.columns; ++x) {
                int tx = 0, ty = 0, tf = 0;
                place(x, y, f, tx, ty, tf);
                // This pass only reads the object, so refusing here leaves it unchanged.
                if (block.At(x, y, f) != 0 && !limits.Contain(tx, ty, tf)) return false;
            }
    // Emptying has to wait for the check and come before the writes; done later, it would erase
    // moved cells wherever the two places overlap.
    FillCells(object, box, 0);
    for (int f = 0; f < block.floors; ++f)
        for (int y = 0; y < block.rows; ++y)
            for (int x = 0; x < block.columns; ++x) {
                int tx = 0, ty = 0, tf = 0;
                place(x, y, f, tx, ty, tf);
                if (limits.Contain(tx, ty, tf) && tx < CELL_STORE && ty < CELL_STORE)
                    object.cells[tx][ty][tf] = block.At(x, y, f);
            }
    return true;
}

}  // namespace

CellBlock CopyCells(const ObjectModel& object, const CellBox& box) {
    CellBlock block;
    block.columns = box.Columns();
    block.rows = box.Rows();
    block.floors = box.Floors();
    block.values.resize(static_cast<std::size_t>(block.columns) * block.rows * block.floors);
    EachCell(box, [&](int x, int y, int f) {
        // The same order as CellBlock::At. With 4 columns and 3 rows, offsets (1, 1, 1) give (1 *
        // 3 + 1) * 4 + 1 = 17.
        const std::size_t at =
            (static_cast<std::size_t>(f - box.top) * block.rows + (y - box.y0)) * block.columns + (x - box.x0);
        block.values[at] = object.cells[x][y][f];
    });
    return block;
}

void FillCells(ObjectModel& object, const CellBox& box, int value) {
    EachCell(box, [&](int x, int y, int f) { object.cells[x][y][f] = static_cast<int16_t>(value); });
}

int PasteCells(ObjectModel& object, const CellBlock& block, int x, int y, int bottom, const CellLimits& limits) {
    int leftOut = 0;
    // Three floors with bottom 27 start at floor 25. A block too tall gives a negative top, and
    // Contain rejects those floors.
    const int top = bottom - (block.floors - 1);
    for (int f = 0; f < block.floors; ++f)
        for (int j = 0; j < block.rows; ++j)
            for (int i = 0; i < block.columns; ++i) {
                const int16_t value = block.At(i, j, f);
                // Skipped before the limits are tested, so empty cells never count as left out.
                if (value == 0) continue;
                const int tx = x + i, ty = y + j, tf = top + f;
                // The tests against CELL_STORE keep the indexing inside the array even when the
                // limits are wider than the store.
                if (!limits.Contain(tx, ty, tf) || tx >= CELL_STORE || ty >= CELL_STORE) {
                    ++leftOut;
                    continue;
                }
                object.cells[tx][ty][tf] = value;
            }
    return leftOut;
}

void RecolourCells(ObjectModel& object, const CellBox& box, int from, int to) {
    EachCell(box, [&](int x, int y, int f) {
        if (object.cells[x][y][f] == from) object.cells[x][y][f] = static_cast<int16_t>(to);
    });
}

void PourCells(ObjectModel& object, const CellBox& box, int x, int y, int floor, int value) {
    // Only the given floor is poured; the box's own top and bottom play no part.
    const CellBox area = {box.x0, box.y0, box.x1, box.y1, floor, floor};
    assert(InStore(area));
    if (!area.Contains(x, y, floor)) return;
    const int16_t from = object.cells[x][y][floor];
    // Without this return, cells already set would still match `from` and be pushed again without
    // end.
    if (from == value) return;
    // Each cell is set as it is found, so none is visited twice; the stack
    // never holds more than the box's cells.
    std::vector<std::pair<int, int>> pending = {{x, y}};
    object.cells[x][y][floor] = static_cast<int16_t>(value);
    while (!pending.empty()) {
        // Taken by value, because pop_back destroys the element.
        const auto [cx, cy] = pending.back();
        pending.pop_back();
        const std::pair<int, int> neighbours[] = {{cx - 1, cy}, {cx + 1, cy}, {cx, cy - 1}, {cx, cy + 1}};
        for (const auto& [nx, ny] : neighbours) {
            // Contains comes first, so a neighbour outside the area is never used as an index.
            if (!area.Contains(nx, ny, floor) || object.cells[nx][ny][floor] != from) continue;
            object.cells[nx][ny][floor] = static_cast<int16_t>(value);
            pending.emplace_back(nx, ny);
        }
    }
}

void MirrorColumns(ObjectModel& object, const CellBox& box) {
    EachCell(box, [&](int x, int y, int f) {
        // Both cells of a pair are visited, but only the lower one swaps; a second swap would undo
        // the first. For columns 2..6, 2 trades with 6, 3 with 5, and 4 stays.
        const int other = box.x0 + box.x1 - x;
        if (x < other) std::swap(object.cells[x][y][f], object.cells[other][y][f]);
    });
}

void MirrorRows(ObjectModel& object, const CellBox& box) {
    EachCell(box, [&](int x, int y, int f) {
        const int other = box.y0 + box.y1 - y;
        if (y < other) std::swap(object.cells[x][y][f], object.cells[x][other][f]);
    });
}

void FlipFloors(ObjectModel& object, const CellBox& box) {
    EachCell(box, [&](int x, int y, int f) {
        // With floors 0..27 the last swap is 13 with 14; an odd number of floors leaves the middle
        // one in place.
        const int other = box.top + box.bottom - f;
        if (f < other) std::swap(object.cells[x][y][f], object.cells[x][y][other]);
    });
}

CellBox TurnedBox(const CellBox& box) {
    // Columns 2..5 and rows 1..2 become columns 2..3 and rows 1..4. The result is not held to any
    // limits.
    return {box.x0, box.y0, box.x0 + box.Rows() - 1, box.y0 + box.Columns() - 1, box.top, box.bottom};
}

bool TurnCells(ObjectModel& object, const CellBox& box, Turn turn, const CellLimits& limits) {
    const int w = box.Columns(), d = box.Rows();
    // Clockwise on the screen, where y runs down: the first row becomes the
    // last column, the first column the first row.
    return Relocate(object, box, limits, [&](int x, int y, int f, int& tx, int& ty, int& tf) {
        // With w = 4 and d = 2, offset (3, 0) goes to (1, 3) clockwise and to (0, 0)
        // counter-clockwise.
        tx = box.x0 + (turn == Turn::CLOCKWISE ? d - 1 - y : y);
        ty = box.y0 + (turn == Turn::CLOCKWISE ? x : w - 1 - x);
        tf = box.top + f;
    });
}

CellBox MovedBox(const CellBox& box, int dx, int dy, int dFloors) {
    return {box.x0 + dx, box.y0 + dy, box.x1 + dx, box.y1 + dy, box.top + dFloors, box.bottom + dFloors};
}

bool MoveCells(ObjectModel& object, const CellBox& box, int dx, int dy, int dFloors, const CellLimits& limits) {
    return Relocate(object, box, limits, [&](int x, int y, int f, int& tx, int& ty, int& tf) {
        // Relocate passes offsets within the box, so its first column is added back: x0 = 4,
        // offset 1 and dx = -2 give column 3.
        tx = box.x0 + x + dx;
        ty = box.y0 + y + dy;
        tf = box.top + f + dFloors;
    });
}
