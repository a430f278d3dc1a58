// modify_dialog.cpp -- RunModifyDialog.
#include "palette/modify_dialog.h"

#include <string>

#include "palette/dialog_frame.h"
#include "palette/palette_state.h"
#include "platform/clock.h"
#include "platform/colours.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"

namespace {

enum { BLUE, RED, GREEN, FIELD_COUNT };

// A colour field: two cells, 0..63, replaced by "63" when out of range. The
// whole row is its pointer area. The corrected box starts a row lower than
// the one drawn at opening, so a replacement leaves the box's top row.
ValueField ColourField(int row, int value) {
    return ValueField{.textX = 174,
                      .textY = row,
                      .box = {170, row - 1, 213, row + 9},
                      .fixedBox = {170, row, 213, row + 9},
                      .length = 2,
                      .minimum = 0,
                      .maximum = CHANNEL_MAX,
                      .replacement = "63",
                      .areaLeft = 106,
                      .areaRight = 210,
                      .areaTop = row + 1,
                      .areaBottom = row + 6,
                      .text = std::to_string(value)};
}

}  // namespace

void RunModifyDialog() {
    PaletteEditorState& state = paletteState;
    const Colour colour = ReadColourEntry(state.selectedEntry);
    ValueField fields[FIELD_COUNT] = {ColourField(93, colour.blue), ColourField(104, colour.red),
                                      ColourField(115, colour.green)};
    const char* const labels[3] = {"Blue Factor", "Red Factor", "Green Factor"};
    const DialogFrame frame(labels, "ENTER_Accept", "ENTER", fields, FIELD_COUNT);

    for (;;) {
        PollMouse();
        state.lastKey = ReadKey();
        for (ValueField& field : fields)
            if (FieldClicked(field)) EditField(field);

        if (state.lastKey == KEY_ENTER || LeftClickIn(106, 154, 132, 139)) {
            PauseShort();
            MouseCall(MOUSE_HIDE);
            frame.Close();
            SetPaletteEntry(state.selectedEntry,
                            PackColour(FieldValue(fields[BLUE]), FieldValue(fields[GREEN]), FieldValue(fields[RED])));
            break;
        }
        if (state.lastKey == KEY_ESC || mouseState.buttons == 2) {
            MouseCall(MOUSE_HIDE);
            frame.Close();
            PauseShort();
            // The click that cancelled must not reach the window's closing
            // test: a right-click cancel keeps the palette editor open.
            ConsumeButtons();
            break;
        }
    }
    PauseShort();
    MouseCall(MOUSE_SHOW);
}
