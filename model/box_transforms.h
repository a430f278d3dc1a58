// box_transforms.h -- bulk edits of an object's cells inside a box: copy and
// paste, fill, pour, recolour, mirror, flip, turn and move.
//
// Plain functions over an ObjectModel, for the editor's selection commands
// and the console tools alike. None of them looks at the base: the caller
// gives a box inside the editable extent, and the limits a cell may be moved
// or pasted to. Floors are indices (0 the top, 27 the ground), so a box's
// top floor is its smaller index. Every function either does all it says or,
// where it can refuse, returns false and leaves the object as it was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/object_model.h"

// Columns x0..x1, rows y0..y1 and floors top..bottom, all included; x0 <= x1,
// y0 <= y1, top <= bottom, and all of it inside the cell store.
struct CellBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int top = 0, bottom = 0;
    int Columns() const { return x1 - x0 + 1; }
    int Rows() const { return y1 - y0 + 1; }
    int Floors() const { return bottom - top + 1; }
    bool Contains(int x, int y, int floor) const {
        return x >= x0 && x <= x1 && y >= y0 && y <= y1 && floor >= top && floor <= bottom;
    }
};

// Where cells may go: columns 0..columns - 1, rows 0..rows - 1, every floor.
// For the editor that is the base (baseX, baseY).
struct CellLimits {
    int columns = 0, rows = 0;
    bool Contain(int x, int y, int floor) const {
        return x >= 0 && x < columns && y >= 0 && y < rows && floor >= 0 && floor < FLOOR_COUNT;
    }
};

// The cells of a box as they were copied, empty ones included. Floor 0 of
// the block is the box's top floor.
struct CellBlock {
    int columns = 0, rows = 0, floors = 0;
    std::vector<int16_t> values;  // (floor * rows + y) * columns + x
    int16_t At(int x, int y, int floor) const {
        return values[(static_cast<std::size_t>(floor) * rows + y) * columns + x];
    }
};

CellBlock CopyCells(const ObjectModel& object, const CellBox& box);

// Every cell of the box takes value (0 empties it).
void FillCells(ObjectModel& object, const CellBox& box, int value);

// Puts the block's filled cells into the object with the block's first
// column and row at (x, y) and its lowest floor (the block's last) on
// `bottom`; its empty cells leave the object's as they are. Cells that fall
// outside the limits are left out; returns how many filled cells were.
int PasteCells(ObjectModel& object, const CellBlock& block, int x, int y, int bottom, const CellLimits& limits);

// In the box, every cell of value `from` takes value `to`.
void RecolourCells(ObjectModel& object, const CellBox& box, int from, int to);

// Pour on one floor: from cell (x, y) of `floor`, the cells 4-connected to it
// on that floor inside the box's columns and rows, which hold the value it
// holds, take `value`. Nothing happens when (x, y) lies outside the box.
void PourCells(ObjectModel& object, const CellBox& box, int x, int y, int floor, int value);

void MirrorColumns(ObjectModel& object, const CellBox& box);  // x0 + x1 - x: left and right
void MirrorRows(ObjectModel& object, const CellBox& box);     // y0 + y1 - y: back and front
void FlipFloors(ObjectModel& object, const CellBox& box);     // top + bottom - floor: upside down

// A quarter turn of the box's content as seen from above (x to the right, y
// down): a box of w columns and d rows becomes one of d columns and w rows
// with the same first column and row. The moved content takes the place of
// the cells there, empty ones included, and the cells of the box it leaves
// become empty; cells that land outside the limits are left out, but when a
// filled one would, nothing changes and the result is false. `turned` is the
// new box, whether it fits or not.
enum class Turn { CLOCKWISE, COUNTER_CLOCKWISE };
CellBox TurnedBox(const CellBox& box);
bool TurnCells(ObjectModel& object, const CellBox& box, Turn turn, const CellLimits& limits);

// The box's content moved by dx columns, dy rows and dFloors floors (floor
// indices: a negative dFloors moves up), by the same rules as TurnCells.
CellBox MovedBox(const CellBox& box, int dx, int dy, int dFloors);
bool MoveCells(ObjectModel& object, const CellBox& box, int dx, int dy, int dFloors, const CellLimits& limits);
