// file_list_window.cpp -- the selection loop of the load dialog's file list.
//
// The loop polls without waiting and acts on whatever it finds on each pass,
// so holding the left button in a scroll area scrolls one entry per pass.
// Clicks in the scroll areas are turned into the Up and Down keys after the
// bar has jumped to the first or last row, which is how the old program paged.
#include "dialogs/file_list_window.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "common/text.h"
#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "ui/modal_window.h"
#include "ui/panels.h"
#include "ui/pointer_shapes.h"
#include "ui/screen_layout.h"
#include "ui/text_renderer.h"

namespace {

constexpr int ROWS = 10;
constexpr int LAST_ROW = ROWS - 1;
constexpr int ROW_X = 136;
constexpr int FIRST_ROW_Y = 64;
constexpr int ROW_HEIGHT = 7;
constexpr int ROW_COLOUR = 7;
constexpr int BAR_LEFT = 134;
constexpr int BAR_RIGHT = 186;
constexpr int BAR_COLOUR = 15;
constexpr int BUTTON_COLOUR = 7;
constexpr int BUTTON_KEY_COLOUR = 15;
constexpr ScreenRect LIST_WINDOW = {116, 57, 204, 151};
constexpr ScreenRect LIST_PANEL = {129, 61, 192, 138};

enum PointerKind { POINTER_UNSET = 0, POINTER_ARROW = 1, POINTER_UP = 2, POINTER_DOWN = 3 };

// The screen under the bar: 53 x 8 pixels and the two header words.
constexpr int BAR_BACKING_BYTES = 4 + (BAR_RIGHT - BAR_LEFT + 1) * (ROW_HEIGHT + 1);
uint8_t barBackingBytes[BAR_BACKING_BYTES];
ScreenImage barBacking = {barBackingBytes, BAR_BACKING_BYTES};

struct ListWindow {
    const std::vector<FileListEntry>* entries;
    int count;
    int top;           // the entry (counted from 1) shown in row 0
    int barRow;        // 0..9
    int pointerShape;  // PointerKind
};

int RowY(int row) { return FIRST_ROW_Y + ROW_HEIGHT * row; }

// Every area is strict on all sides, on the pointer's real column x / 2.
bool InArea(double left, double right, int top, int bottom) {
    const double x = PointerColumn();
    return x > left && x < right && mouseState.y > top && mouseState.y < bottom;
}
bool InListArea() { return InArea(129, 191, 65, 134); }
bool InScrollUpArea() { return InArea(134, 186, 54, 64); }
bool InScrollDownArea() { return InArea(134, 186, 131, 141); }
bool InButtonArea() { return InArea(131, 171, 141, 150); }
bool LeftAlone() { return mouseState.buttons == 1; }

void DrawBar(int row) {
    CaptureRect(BAR_LEFT, RowY(row), BAR_RIGHT, RowY(row) + ROW_HEIGHT, barBacking);
    DrawBox(BAR_LEFT, RowY(row), BAR_RIGHT, RowY(row) + ROW_HEIGHT, BAR_COLOUR);
}

void RemoveBar(const ListWindow& list) { PutImage(BAR_LEFT, RowY(list.barRow), barBacking, PUT_COPY); }

void MoveBar(ListWindow& list, int row) {
    RemoveBar(list);
    list.barRow = row;
    DrawBar(row);
}

bool EntryExists(const ListWindow& list, int index) { return index <= list.count; }

// The display form of entry index (1..count).
const std::string& Shown(const ListWindow& list, int index) { return (*list.entries)[index - 1].shown; }

// After a scroll the rows are printed over the old ones, so every blank is
// drawn as SPACE_GLYPH to paint over the letter that stood there.
void ReprintRows(const ListWindow& list) {
    for (int row = 0; row < ROWS; ++row) {
        if (!EntryExists(list, list.top + row)) continue;
        std::string text = Shown(list, list.top + row);
        ReplaceAll(text, ' ', std::string(1, SPACE_GLYPH));
        PrintText(ROW_X, RowY(row), text, ROW_COLOUR);
    }
}

void OpenWindow(ListWindow& list) {
    const ModalWindow window;
    window.Shade(LIST_WINDOW, SHADE_DARK);
    window.Frame(LIST_WINDOW);
    window.Shade(LIST_PANEL, SHADE_LIGHT);
    window.BackdropFromWindow();
    PrintText(131, 140, "ENTER#Load", BUTTON_COLOUR);
    PrintText(131, 140, "ENTER", BUTTON_KEY_COLOUR);
    // The rows are printed on the start-up background like the old program's;
    // their blanks are not drawn on the fresh panel.
    window.BackdropFromBackground();
    list.top = 1;
    for (int row = 0; row < ROWS; ++row) {
        if (EntryExists(list, list.top + row)) PrintText(ROW_X, RowY(row), Shown(list, list.top + row), ROW_COLOUR);
    }
    list.barRow = 0;
    DrawBar(0);
    MouseCall(MOUSE_SHOW);
}

// The pointer turns into an arrow up or down over the scroll areas and back
// into the normal arrow elsewhere, once it has been changed at all.
void UpdatePointerShape(ListWindow& list) {
    bool inArea = false;
    if (InScrollDownArea()) {
        if (list.pointerShape != POINTER_DOWN) SetPointer(PointerDown, 0, 7);
        list.pointerShape = POINTER_DOWN;
        inArea = true;
    }
    if (InScrollUpArea()) {
        if (list.pointerShape != POINTER_UP) SetPointer(PointerUp, 0, 0);
        list.pointerShape = POINTER_UP;
        inArea = true;
    }
    if (list.pointerShape > POINTER_ARROW && !inArea) {
        SetPointer(PointerArrow, 0, 0);
        list.pointerShape = POINTER_ARROW;
    }
}

void KeyUp(ListWindow& list) {
    MouseCall(MOUSE_HIDE);
    if (list.barRow > 0) {
        MoveBar(list, list.barRow - 1);
    } else if (list.top > 1) {
        RemoveBar(list);
        --list.top;
        ReprintRows(list);
        DrawBar(list.barRow);
    }
    MouseCall(MOUSE_SHOW);
}

void KeyDown(ListWindow& list) {
    MouseCall(MOUSE_HIDE);
    if (list.barRow < LAST_ROW) {
        if (EntryExists(list, list.top + list.barRow + 1)) MoveBar(list, list.barRow + 1);
    } else if (list.count - ROWS >= list.top) {
        RemoveBar(list);
        ++list.top;
        ReprintRows(list);
        DrawBar(LAST_ROW);
    }
    MouseCall(MOUSE_SHOW);
}

}  // namespace

ListChoice ChooseFromFileList(const std::vector<FileListEntry>& entries) {
    ListWindow list{&entries, static_cast<int>(entries.size()), 1, 0, POINTER_UNSET};
    OpenWindow(list);
    for (;;) {
        PollMouse();
        std::string key = ReadKey();
        UpdatePointerShape(list);
        if (LeftAlone() && list.pointerShape == POINTER_UP) {
            MouseCall(MOUSE_HIDE);
            MoveBar(list, 0);
            key = KEY_UP;
            MouseCall(MOUSE_SHOW);
        }
        // With fewer than ten entries row 9 is empty, so the click does nothing.
        if (LeftAlone() && list.pointerShape == POINTER_DOWN && list.count > LAST_ROW) {
            MouseCall(MOUSE_HIDE);
            MoveBar(list, LAST_ROW);
            key = KEY_DOWN;
            MouseCall(MOUSE_SHOW);
        }
        if (key == KEY_UP) KeyUp(list);
        if (key == KEY_DOWN) KeyDown(list);
        // A scroll reprints the rows with PrintText, which clears the buttons,
        // so a click that scrolled is not taken again below.
        if (LeftAlone() && InListArea()) {
            const int row = static_cast<int>(std::floor((mouseState.y - FIRST_ROW_Y) / double(ROW_HEIGHT)));
            if (list.top + row - 1 < list.count) {
                MouseCall(MOUSE_HIDE);
                MoveBar(list, row);
                MouseCall(MOUSE_SHOW);
                PauseShort();
            }
        }
        if (mouseState.buttons == 2 || key == KEY_ESC) {
            MouseCall(MOUSE_HIDE);
            PutBackScreenSnapshot();
            MouseCall(MOUSE_SHOW);
            return ListChoice{false, 0};
        }
        if (key == KEY_ENTER || (LeftAlone() && InButtonArea())) return ListChoice{true, list.top + list.barRow};
    }
}
