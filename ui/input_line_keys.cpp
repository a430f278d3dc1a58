// input_line_keys.cpp -- the key steps of the input line, in the old program's order.
//
// Each key is tried against every step in turn (insert, Backspace, Del,
// Left, Right, Home, End), each step seeing the cursor as the steps before
// left it. With keys being one character or 0 plus a scan code, at most one
// step ever matches, but the order is kept so the rules read as they did.
#include "ui/input_line_keys.h"

#include <cassert>

#include "platform/keyboard.h"

namespace {

// Pads text with spaces up to length characters; a longer text is kept.
void PadTo(std::string& text, int length) {
    if (static_cast<int>(text.size()) < length) text.resize(length, ' ');
}

}  // namespace

FieldRedraw ApplyFieldKey(FieldEdit& field, const std::string& keyRead, int maxLength) {
    assert(maxLength >= 1 && maxLength < 79);
    FieldRedraw redraw = REDRAW_CURSOR;
    if (keyRead.empty()) return redraw;

    // The font has no backslash, so one typed is kept as a slash while the
    // field is edited; the caller gets every slash back as a backslash.
    const std::string key = keyRead == "\\" ? std::string("/") : keyRead;
    const unsigned char first = static_cast<unsigned char>(key[0]);

    // Insert: any character from the space up, DEL (127) and the codes above
    // 127 included. Extended keys begin with 0 and never insert. Typing beyond
    // the end fills the gap with spaces; a full field loses its last character.
    if (first >= 32 && field.cursorPos <= maxLength) {
        PadTo(field.fieldText, field.cursorPos - 1);
        field.fieldText.insert(static_cast<size_t>(field.cursorPos - 1), 1, key[0]);
        if (static_cast<int>(field.fieldText.size()) > maxLength) field.fieldText.resize(maxLength);
        redraw = REDRAW_TEXT;
        field.cursorPos += 1;
    }
    // Backspace: removes the character left of the cursor. Beyond the end the
    // text is padded first, so the field keeps the spaces up to the new cursor.
    if (key == KEY_BACKSPACE && field.cursorPos > 1) {
        PadTo(field.fieldText, field.cursorPos - 1);
        field.cursorPos -= 1;
        field.fieldText.erase(static_cast<size_t>(field.cursorPos - 1), 1);
        redraw = REDRAW_TEXT_GAP;
    }
    // Del: removes the character under the cursor, nothing at or after the end.
    if (key == KEY_DEL && field.cursorPos <= static_cast<int>(field.fieldText.size())) {
        field.fieldText.erase(static_cast<size_t>(field.cursorPos - 1), 1);
        redraw = REDRAW_TEXT_GAP;
    }
    if (key == KEY_LEFT && field.cursorPos > 1) field.cursorPos -= 1;
    if (key == KEY_RIGHT && field.cursorPos <= maxLength) field.cursorPos += 1;
    if (key == KEY_HOME && field.cursorPos > 1) field.cursorPos = 1;
    // End jumps to just after the text, also backwards from a cursor standing
    // beyond it; from the last position (maxLength + 1) it does nothing.
    if (key == KEY_END && field.cursorPos <= maxLength) {
        field.cursorPos = static_cast<int>(field.fieldText.size()) + 1;
    }
    return redraw;
}
