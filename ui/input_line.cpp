// input_line.cpp -- EditLine: the input field's loop of keys, drawing and pointer calls.
//
// The key rules live in ui/input_line_keys.cpp; this file reads the keys and
// the mouse, draws the text and the cursor, and keeps the exact sequence of
// pointer hides and shows that the callers rely on: with the driver's counter
// the pointer ends hidden after Enter (hide, show, then hide in the last
// pass) and after Esc (hide, hide, show), but shown after a right click
// without a key (hide, show).
#include "ui/input_line.h"

#include <cassert>

#include "common/text.h"
#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "ui/input_line_keys.h"
#include "ui/text_renderer.h"

namespace {

constexpr int RIGHT_BUTTON_ALONE = 2;
constexpr int CURSOR_FRAME_COLOUR = 0;
constexpr int CURSOR_BAR_COLOUR = 15;

uint8_t cursorBackingBytes[CURSOR_BACKING_BYTES];

// Left column of the cursor for a cursor position counted from 1.
int CursorColumn(int x, int cursorPos) { return x + 4 * (cursorPos - 1); }

// Puts back what the cursor covered at the given position. After a key that
// moved the cursor this is the old backing at the new place, as the old
// program did on a cancel that came with a key.
void EraseCursor(int x, int y, int cursorPos) { PutImage(CursorColumn(x, cursorPos), y + 6, CursorBacking, PUT_COPY); }

// Spaces are not drawn by the font, so the text is drawn with each space as
// SPACE_GLYPH, whose blank glyph repaints the cell. After a deletion one more
// SPACE_GLYPH wipes the cell the text has just left. The text is turned back
// afterwards, which is also why a typed 0x8E comes back as a space.
void RedrawFieldText(int x, int y, FieldEdit& field, bool appendGap, int colour) {
    const std::string glyph(1, SPACE_GLYPH);
    ReplaceAll(field.fieldText, ' ', glyph);
    PrintText(x, y, appendGap ? field.fieldText + glyph : field.fieldText, colour);
    ReplaceAll(field.fieldText, SPACE_GLYPH, " ");
}

// The cancel that follows the user's Esc or right click.
void Cancel(int x, int y, const FieldEdit& field, std::string& text) {
    text = CANCEL_MARK;
    MouseCall(MOUSE_HIDE);
    EraseCursor(x, y, field.cursorPos);
    MouseCall(MOUSE_SHOW);
}

}  // namespace

ScreenImage CursorBacking = {cursorBackingBytes, CURSOR_BACKING_BYTES};

void DrawTextCursor(int cx, int y) {
    CaptureRect(cx, y + 6, cx + 4, y + 8, CursorBacking);
    DrawBox(cx, y + 6, cx + 4, y + 8, CURSOR_FRAME_COLOUR);
    DrawLine(cx + 1, y + 7, cx + 3, y + 7, CURSOR_BAR_COLOUR);
}

void EditLine(int x, int y, std::string& text, int maxLength, int colour) {
    assert(maxLength >= 1 && maxLength < 79);
    // The text is first drawn as it is, spaces included: its cells keep what
    // the screen shows until a key redraws the field.
    PrintText(x, y, text, colour);
    FieldEdit field{text, static_cast<int>(text.size()) + 1};
    DrawTextCursor(CursorColumn(x, field.cursorPos), y);
    MouseCall(MOUSE_SHOW);

    for (;;) {
        const std::string key = ReadKey();
        PollMouse();

        if (!key.empty()) {
            MouseCall(MOUSE_HIDE);
            EraseCursor(x, y, field.cursorPos);
            const FieldRedraw redraw = ApplyFieldKey(field, key, maxLength);
            if (redraw != REDRAW_CURSOR) RedrawFieldText(x, y, field, redraw == REDRAW_TEXT_GAP, colour);
            // PrintText clears the buttons, so a right click that comes with a
            // key which redrew the text is lost, as in the old program.
            if (key == KEY_ESC || mouseState.buttons == RIGHT_BUTTON_ALONE) {
                // The pointer was hidden above, so this ends hidden.
                Cancel(x, y, field, text);
                PauseShort();
                return;
            }
            DrawTextCursor(CursorColumn(x, field.cursorPos), y);
            MouseCall(MOUSE_SHOW);
        }

        if (mouseState.buttons == RIGHT_BUTTON_ALONE) {
            Cancel(x, y, field, text);
            // The caller must not see this click again as its own.
            ConsumeButtons();
            PauseShort();
            return;
        }

        if (key == KEY_ENTER) {
            // The pointer stays hidden: the caller goes on drawing.
            MouseCall(MOUSE_HIDE);
            EraseCursor(x, y, field.cursorPos);
            ReplaceAll(field.fieldText, '/', "\\");
            text = field.fieldText;
            return;
        }
    }
}
