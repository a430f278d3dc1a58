// selection.cpp -- the box selection's corners, and the box the commands work on.
#include "editor/selection.h"

#include <algorithm>

#include "editor/pointer_areas.h"
#include "model/editor_state.h"
#include "platform/mouse.h"

namespace {

// The marked corners, cells of the floor view; `corners` counts the presses
// of "b" since the last new box (0: no selection).
int corners = 0;
int firstX = 0, firstY = 0, secondX = 0, secondY = 0;

// The floors of the range, top (smaller index) first.
int RangeTop() { return std::min(editorState.currentFloor, editorState.rangeFloor); }
int RangeBottom() { return std::max(editorState.currentFloor, editorState.rangeFloor); }

}  // namespace

void MarkBoxCorner() {
    const int x = PointerCellX(PointerColumn());
    const int y = PointerCellY(mouseState.y);
    if (corners == 1) {
        secondX = x;
        secondY = y;
        corners = 2;
        return;
    }
    firstX = secondX = x;
    firstY = secondY = y;
    corners = 1;
}

void RemoveSelection() { corners = 0; }

// A selection needs an object whose base holds it: a load that failed took
// the object away without a redraw of the screen.
bool HasSelection() {
    return corners > 0 && objectModel.objectPresent == 1 && std::max(firstX, secondX) < objectModel.baseX &&
           std::max(firstY, secondY) < objectModel.baseY;
}

CellBox SelectedBox() {
    return {std::min(firstX, secondX),
            std::min(firstY, secondY),
            std::max(firstX, secondX),
            std::max(firstY, secondY),
            RangeTop(),
            RangeBottom()};
}

bool CommandBox(CellBox& box) {
    if (objectModel.objectPresent != 1 || objectModel.baseX < 1 || objectModel.baseY < 1) return false;
    box = HasSelection() ? SelectedBox()
                         : CellBox{0, 0, objectModel.baseX - 1, objectModel.baseY - 1, RangeTop(), RangeBottom()};
    return true;
}

void SelectBox(const CellBox& box) {
    firstX = box.x0;
    firstY = box.y0;
    secondX = box.x1;
    secondY = box.y1;
    corners = 2;
}

std::string SelectionJson() {
    if (!HasSelection()) return "null";
    const CellBox box = SelectedBox();
    return "{\"x0\":" + std::to_string(box.x0) + ",\"y0\":" + std::to_string(box.y0) +
           ",\"x1\":" + std::to_string(box.x1) + ",\"y1\":" + std::to_string(box.y1) +
           ",\"topFloor\":" + std::to_string(box.top) + ",\"bottomFloor\":" + std::to_string(box.bottom) + "}";
}
