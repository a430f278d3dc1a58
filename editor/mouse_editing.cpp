// mouse_editing.cpp -- pointer mapping, SetCells, EraseCells and the selections.
#include "editor/mouse_editing.h"

#include <cmath>
#include <utility>

#include "editor/editing_screen.h"
#include "editor/object_model.h"
#include "ui/platform.h"

namespace {

double PointerX() { return mouseState.x / 2.0; }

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
// whole range, and returns the floors touched.
std::pair<int, int> WriteCell(int cellX, int cellY, int value) {
    OrderRange();  // without a range both ends are the current floor
    const int top = editorState.rangeFloor;
    const int bottom = editorState.currentFloor;
    for (int f = top; f <= bottom; ++f) objectModel.cells[cellX][cellY][f] = static_cast<int16_t>(value);
    return {top, bottom};
}

}  // namespace

// The bounds are tested on the real column, so a half pixel counts: the
// strict test refuses x = 188 exactly, the inclusive one takes it.
bool InFloorViewStrict(double x, int y) {
    return x > 188 && x < 188 + 2 * objectModel.baseX && y > 15 && y < 15 + 2 * objectModel.baseY;
}

bool InFloorViewInclusive(double x, int y) {
    return x >= 188 && x < 188 + 2 * objectModel.baseX && y >= 15 && y < 15 + 2 * objectModel.baseY;
}

bool InFrontView(double x, int y, int buttons) {
    return buttons == 1 && x > 20 && x < 20 + 2 * objectModel.baseX && y > 15 && y < 71;
}

bool InSideView(double x, int y) { return x > 104 && x < 104 + 2 * objectModel.baseY && y > 15 && y < 71; }

bool InHeightBar(double x, int y, int buttons) {
    return x > 272 && x < 292 && y > 15 && y < 71 && (buttons == 1 || buttons == 2);
}

bool InPaletteBar(double x, int y, int buttons) { return buttons > 0 && x > 272 && x < 292 && y > 97 && y < 147; }

int PointerCellX(double x) { return static_cast<int>(std::floor((std::floor(x) - 188) / 2)); }
int PointerCellY(int y) { return static_cast<int>(std::floor((y - 15) / 2.0)); }
int PointerFloor(int y) { return static_cast<int>(std::floor((y - 16) / 2.0)); }
int PointerColour(int y) { return static_cast<int>(std::floor((y - 96) / 2.0)); }

void SetCells() {
    const int cellX = PointerCellX(PointerX());
    const int cellY = PointerCellY(mouseState.y);
    FillFloorCell(cellX, cellY, CellColourEntry(editorState.currentColour));
    const auto [top, bottom] = WriteCell(cellX, cellY, editorState.currentColour);
    RedrawRows(top, bottom);
}

void EraseCells() {
    const int cellX = PointerCellX(PointerX());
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
