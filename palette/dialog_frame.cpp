// dialog_frame.cpp -- the shared frame, save-under and value fields of the
// palette editor's two dialogs.
#include "palette/dialog_frame.h"

#include <cassert>
#include <cstdint>

#include "palette/palette_state.h"
#include "platform/mouse.h"
#include "ui/field_value.h"
#include "ui/input_line.h"
#include "ui/panels.h"
#include "ui/text_renderer.h"

namespace {

// The frame and the area saved under it; the save-under is one pixel wider
// on each side and reaches six rows higher than the frame.
constexpr ScreenRect DIALOG_WINDOW = {100, 85, 220, 140};
constexpr ScreenRect SAVE_UNDER = {99, 79, 221, 141};
constexpr int LABEL_X = 106;
constexpr int LABEL_ROWS[3] = {93, 104, 115};
constexpr int BOTTOM_ROW = 129;
constexpr int LABEL_COLOUR = 7;
constexpr int KEY_NAME_COLOUR = 15;

// The dialogs' own save-under. The old program kept it in the preview's
// image store (20,000 bytes); the palette does not reach into the preview,
// so it has a store of its own of the same size, allocated with the program.
// The area needs 4 + 123 * 63 bytes.
constexpr int SAVE_UNDER_BYTES = 20000;
static_assert(4 + (SAVE_UNDER.right - SAVE_UNDER.left + 1) * (SAVE_UNDER.bottom - SAVE_UNDER.top + 1) <=
              SAVE_UNDER_BYTES);
uint8_t saveUnderBytes[SAVE_UNDER_BYTES];
ScreenImage dialogSaveUnder = {saveUnderBytes, SAVE_UNDER_BYTES};

void PrintFieldText(const ValueField& field) { PrintText(field.textX, field.textY, field.text, FIELD_COLOUR); }

// A light box over the field's corrected area, then its text: the way a
// replaced text is shown, and (ours) the way a cancelled edit shows its old
// text again. The pointer must be hidden.
void RedrawFieldFixed(const ValueField& field) {
    ShadeRect(field.fixedBox.x1, field.fixedBox.y1, field.fixedBox.x2, field.fixedBox.y2, SHADE_LIGHT);
    PrintFieldText(field);
}

}  // namespace

DialogFrame::DialogFrame(const char* const labels[3], const char* bottomLabel, const char* keyNames, ValueField* fields,
                         int fieldCount)
    : window_(SAVE_UNDER, dialogSaveUnder) {
    window_.Shade(DIALOG_WINDOW, SHADE_DARK);
    window_.Frame(DIALOG_WINDOW);

    // The labels sit on the dialog's own colours.
    window_.BackdropFromWindow();
    for (int i = 0; i < 3; ++i) PrintText(LABEL_X, LABEL_ROWS[i], labels[i], LABEL_COLOUR);
    PrintText(LABEL_X, BOTTOM_ROW, bottomLabel, LABEL_COLOUR);
    PrintText(LABEL_X, BOTTOM_ROW, keyNames, KEY_NAME_COLOUR);

    // ShadeRect overwrites ScratchImage, which is why the boxes come after
    // the labels; the field texts then show the start-up background through
    // their blank pixels, as they always did.
    for (int i = 0; i < fieldCount; ++i) {
        const FieldBox& box = fields[i].box;
        ShadeRect(box.x1, box.y1, box.x2, box.y2, SHADE_LIGHT);
    }
    window_.BackdropFromBackground();
    for (int i = 0; i < fieldCount; ++i) PrintFieldText(fields[i]);
    MouseCall(MOUSE_SHOW);
}

void DialogFrame::Close() const { window_.Close(); }

bool FieldClicked(const ValueField& field) {
    return LeftClickIn(field.areaLeft, field.areaRight, field.areaTop, field.areaBottom);
}

void EditField(ValueField& field) {
    const std::string before = field.text;
    MouseCall(MOUSE_HIDE);
    EditLine(field.textX, field.textY, field.text, field.length, FIELD_COLOUR);
    const bool cancelled = field.text == CANCEL_MARK;

    // The range test is made on the number as typed, before rounding: a
    // step of 9.5 passes and counts as 10, one of 11 becomes "0".
    if (!cancelled) {
        const double number = FieldNumber(field.text);
        if (number > field.maximum || number < field.minimum) {
            field.text = field.replacement;
            RedrawFieldFixed(field);
        }
    }
    // EditLine ends with the pointer hidden after Enter or Esc, and shown
    // after the right button alone; the show's counter never passes 0, so
    // one show leaves it shown in every case.
    MouseCall(MOUSE_SHOW);

    // The old program left the cancel mark in the field, which reads as 0
    // while the field still showed the old digits, so accepting applied a
    // value nobody could see. A cancelled edit keeps the old text and value
    // instead, and the field is drawn again, since the user may have typed
    // over it before cancelling.
    if (cancelled) {
        field.text = before;
        MouseCall(MOUSE_HIDE);
        RedrawFieldFixed(field);
        MouseCall(MOUSE_SHOW);
    }
}

int FieldValue(const ValueField& field) {
    const int value = RoundHalfEven(FieldNumber(field.text));
    assert(value >= field.minimum && value <= field.maximum);
    return value;
}
