// keyboard_commands.cpp -- MovePointerByKey, GotoCell, PickColour and the step keys.
#include "editor/keyboard_commands.h"

#include "editor/editing_screen.h"
#include "editor/pointer_areas.h"
#include "model/editor_state.h"
#include "platform/drawing.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "ui/field_value.h"
#include "ui/input_line.h"
#include "ui/input_wait.h"
#include "ui/prompt_line.h"
#include "ui/screen_layout.h"
#include "ui/text_renderer.h"

namespace {

// The driver column of the left edge of floor-view cell column x: two units
// a pixel, two pixels a cell.
int CellLeftInDriverUnits(int x) { return 2 * (FLOOR_VIEW_LEFT + 2 * x); }

}  // namespace

void MovePointerByKey(const std::string& key) {
    int x = mouseState.x;
    int y = mouseState.y;
    if (key == KEY_UP && y > 0)
        y -= 2;
    else if (key == KEY_DOWN && y < 199)
        y += 2;
    else if (key == KEY_LEFT && x > 0)
        x -= 4;
    else if (key == KEY_RIGHT && x <= 638)
        x += 4;
    else
        return;
    // Inside the floor view the pointer lands on the left column of its
    // cell's box and on the even row at or above it.
    if (objectModel.objectPresent == 1 && InFloorViewStrict(x / 2.0, y)) {
        x = CellLeftInDriverUnits(PointerCellX(x / 2.0));
        y = 2 * (y / 2);
    }
    // The driver holds a step past an edge at the edge.
    SetMousePosition(x, y);
}

void GotoCell() {
    MouseCall(MOUSE_HIDE);
    PrintText(PROMPT_X, PROMPT_Y, "goto:  X(  ) Y(  )", PROMPT_COLOUR);
    std::string textX, textY;
    EditLine(40, PROMPT_Y, textX, 2, FIELD_COLOUR);
    EditLine(64, PROMPT_Y, textY, 2, FIELD_COLOUR);  // asked even when the X field was cancelled
    const double vx = FieldNumber(textX);
    const double vy = FieldNumber(textY);
    ClearPromptLine();
    // The bounds are those of the largest base, whatever this one is: a cell
    // beyond the base leaves the pointer outside the floor view.
    if (vx < 0 || vx > MAX_BASE || vy < 0 || vy > MAX_BASE) {
        PrintText(PROMPT_X, PROMPT_Y, "malfunction: position not possible", MESSAGE_COLOUR);
        WaitKeyOrClick();
        ClearPromptLine();
        MouseCall(MOUSE_SHOW);
        return;
    }
    // One driver unit (half a pixel) before the cell's left edge, and its top row.
    SetMousePosition(RoundHalfEven(4 * vx + CellLeftInDriverUnits(0) - 1), RoundHalfEven(2 * vy + FLOOR_VIEW_TOP));
    MouseCall(MOUSE_SHOW);
}

void PickColour() {
    MouseCall(MOUSE_HIDE);
    const int p = ReadPixel(RoundHalfEven(PointerColumn()), mouseState.y);
    // Filled cells show 47..71. A cell value a foreign file brought in can
    // show any entry above; those are no colour of the palette bar, so they
    // are not taken up (nor are the depth shades and black).
    if (p > COLOUR_ENTRY_BASE && p <= COLOUR_ENTRY_BASE + COLOUR_COUNT) SelectColour(p - COLOUR_ENTRY_BASE);
    MouseCall(MOUSE_SHOW);
}

void FloorUp() {
    MouseCall(MOUSE_HIDE);
    editorState.currentFloor -= 1;
    editorState.rangeFloor = editorState.currentFloor;
    SelectFloor(editorState.currentFloor);
    MouseCall(MOUSE_SHOW);
}

void FloorDown() {
    MouseCall(MOUSE_HIDE);
    editorState.currentFloor += 1;
    editorState.rangeFloor = editorState.currentFloor;
    SelectFloor(editorState.currentFloor);
    MouseCall(MOUSE_SHOW);
}

void RangeEndUp() {
    MouseCall(MOUSE_HIDE);
    editorState.rangeFloor -= 1;
    SelectFloor(editorState.currentFloor);
    MouseCall(MOUSE_SHOW);
}

void RangeEndDown() {
    MouseCall(MOUSE_HIDE);
    editorState.rangeFloor += 1;
    SelectFloor(editorState.currentFloor);
    MouseCall(MOUSE_SHOW);
}

void ColourUp() {
    MouseCall(MOUSE_HIDE);
    SelectColour(editorState.currentColour - 1);
    MouseCall(MOUSE_SHOW);
}

void ColourDown() {
    MouseCall(MOUSE_HIDE);
    SelectColour(editorState.currentColour + 1);
    MouseCall(MOUSE_SHOW);
}
