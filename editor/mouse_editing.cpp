// mouse_editing.cpp -- SetCells, EraseCells and the floor and colour selections.
#include "editor/mouse_editing.h"

#include <utility>

#include "editor/edit_history.h"
#include "editor/editing_screen.h"
#include "editor/pointer_areas.h"
#include "model/editor_state.h"
#include "platform/mouse.h"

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
