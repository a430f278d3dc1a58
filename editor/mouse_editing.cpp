// mouse_editing.cpp -- pointer mapping, SetCells, EraseCells and the selections.
#include "editor/mouse_editing.h"

#include <cmath>
#include <utility>

#include "editor/edit_history.h"
#include "editor/editing_screen.h"
#include "model/editor_state.h"
#include "platform/mouse.h"
#include "ui/screen_layout.h"

namespace {

// Puts the ends of a range in order: currentFloor becomes the larger index.
void OrderRange() {
    if (editorState.currentFloor < editorState.rangeFloor) std::swap(editorState.currentFloor, editorState.rangeFloor);
}

void RedrawRows(int fromFloor, int toFloor) {
    for (int f = fromFloor; f <= toFloor; ++f) {
        DrawFrontRow(f);
        DrawSideRow(f);
    }
}

// Writes value into the cell under the pointer on the current floor or the
// whole range, and returns the floors touched. The writes go into the open
// edit of the undo history, so all floors of a range are one step.
std::pair<int, int> WriteCell(int cellX, int cellY, int value) {
    OrderRange();  // without a range both ends are the current floor
    const int top = editorState.rangeFloor;
    const int bottom = editorState.currentFloor;
    for (int f = top; f <= bottom; ++f) WriteEditedCell(cellX, cellY, f, value);
    return {top, bottom};
}

}  // namespace

// The bounds are tested on the real column, so a half pixel counts: the
// strict test refuses x = 188 exactly, the inclusive one takes it.
bool InFloorViewStrict(double x, int y) {
    return x > FLOOR_AREA_LEFT && x < FLOOR_AREA_LEFT + 2 * objectModel.baseX && y > FLOOR_AREA_TOP &&
           y < FLOOR_AREA_TOP + 2 * objectModel.baseY;
}

bool InFloorViewInclusive(double x, int y) {
    return x >= FLOOR_AREA_LEFT && x < FLOOR_AREA_LEFT + 2 * objectModel.baseX && y >= FLOOR_AREA_TOP &&
           y < FLOOR_AREA_TOP + 2 * objectModel.baseY;
}

bool InFrontView(double x, int y, int buttons) {
    return buttons == 1 && x > FRONT_VIEW_LEFT - 1 && x < FRONT_VIEW_LEFT - 1 + 2 * objectModel.baseX &&
           y > FLOOR_AREA_TOP_ROW && y < FLOOR_AREA_BOTTOM_ROW;
}

bool InSideView(double x, int y) {
    return x > SIDE_VIEW_LEFT - 1 && x < SIDE_VIEW_LEFT - 1 + 2 * objectModel.baseY && y > FLOOR_AREA_TOP_ROW &&
           y < FLOOR_AREA_BOTTOM_ROW;
}

bool InHeightBar(double x, int y, int buttons) {
    return x > BAR_AREA_LEFT && x < BAR_AREA_RIGHT && y > FLOOR_AREA_TOP_ROW && y < FLOOR_AREA_BOTTOM_ROW &&
           (buttons == 1 || buttons == 2);
}

bool InPaletteBar(double x, int y, int buttons) {
    return buttons > 0 && x > BAR_AREA_LEFT && x < BAR_AREA_RIGHT && y > COLOUR_AREA_TOP_ROW &&
           y < COLOUR_AREA_BOTTOM_ROW;
}

// A row maps to the cell, floor or colour whose first row lies at or above
// it, counted from the area's first row; the floor view counts from the row
// before its first cell, so its second row belongs to the next cell already.
int PointerCellX(double x) { return static_cast<int>(std::floor((std::floor(x) - FLOOR_AREA_LEFT) / 2)); }
int PointerCellY(int y) { return static_cast<int>(std::floor((y - FLOOR_AREA_TOP) / 2.0)); }
int PointerFloor(int y) { return static_cast<int>(std::floor((y - FLOOR_ROWS_TOP) / 2.0)); }
int PointerColour(int y) { return static_cast<int>(std::floor((y - COLOUR_BARS_TOP) / 2.0)); }

void SetCells() {
    const int cellX = PointerCellX(PointerColumn());
    const int cellY = PointerCellY(mouseState.y);
    FillFloorCell(cellX, cellY, CellColourEntry(editorState.currentColour));
    const auto [top, bottom] = WriteCell(cellX, cellY, editorState.currentColour);
    RedrawRows(top, bottom);
}

void EraseCells() {
    const int cellX = PointerCellX(PointerColumn());
    const int cellY = PointerCellY(mouseState.y);
    const auto [top, bottom] = WriteCell(cellX, cellY, 0);
    FillFloorCell(cellX, cellY, EmptyCellColour(cellX, cellY, editorState.currentFloor));
    RedrawRows(top, bottom);
}

void SelectFloorUnderPointer() {
    const int floor = PointerFloor(mouseState.y);
    editorState.rangeFloor = static_cast<int16_t>(floor);
    SelectFloor(floor);
}

void SetRangeUnderPointer() {
    editorState.rangeFloor = static_cast<int16_t>(PointerFloor(mouseState.y));
    SelectFloor(editorState.currentFloor);
}

void SelectColourUnderPointer() { SelectColour(PointerColour(mouseState.y)); }
