// palette_state.h -- the editor-wide state of the palette editor (F5) and the
// click test that its window and its two dialogs share.
#pragma once

#include <string>

#include "common/colour.h"
#include "platform/mouse.h"

// The strip shows colour-table entries 46..71: colour number 0 (not one of
// the object's colours, but editable like them) and the object's colours
// 1..25, which live in entries 47..71.
constexpr int STRIP_FIRST_ENTRY = 46;
constexpr int STRIP_LAST_ENTRY = 71;

struct PaletteEditorState {
    int selectedEntry;   // 46..71, the entry the strip and the large swatch show
    int stripMarkEntry;  // 46..71, the entry whose strip box carries the white frame
    int softenFrom;      // 0 while no "from" was chosen in this opening, else 46..71
    int softenTo;        // 46..71, set just before the soften dialog opens
    // The last key read by the window or by one of its dialogs (they share
    // it), so the window's closing test sees a dialog's closing key.
    std::string lastKey;
};

// One instance for the whole run. RunPaletteEditor sets every field when it
// opens; the dialogs read the entries and write lastKey.
extern PaletteEditorState paletteState;

// A left click (the left button alone) with the pointer's real column
// x / 2 strictly between left and right and its row from top to bottom,
// both included. Reads mouseState as it is now.
inline bool LeftClickIn(double left, double right, int top, int bottom) {
    const double column = PointerColumn();
    return mouseState.buttons == 1 && column > left && column < right && mouseState.y >= top && mouseState.y <= bottom;
}
