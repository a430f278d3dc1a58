// input_line_keys.h -- what one key does to the text and cursor of an input line.
//
// The key handling of EditLine (ui/input_line.h) without any drawing, so that
// it can be exercised on its own. EditLine applies each key read with
// ApplyFieldKey and then draws what the result asks for.
#pragma once

#include <string>

// The field being edited. cursorPos counts from 1: the cursor stands under the
// cell of character cursorPos (cell index cursorPos - 1) and ranges from 1 to
// maxLength + 1, so it may stand beyond the end of fieldText.
struct FieldEdit {
    std::string fieldText;
    int cursorPos;
};

// What must be drawn again after a key.
enum FieldRedraw {
    REDRAW_CURSOR,    // only the cursor (at field.cursorPos)
    REDRAW_TEXT,      // the text, then the cursor
    REDRAW_TEXT_GAP,  // the text with one blank cell appended, then the cursor
};

// Applies one key as returned by ReadKey ("" is allowed and does nothing) to
// a field of maxLength cells (1..78). Handles "\" (shown as "/"), insertion
// of every character of code 32 and above (127 and above 127 included),
// Backspace (8), and the extended keys Del, Left, Right, Home and End; every
// other key changes nothing. Enter and Esc are left to the caller.
FieldRedraw ApplyFieldKey(FieldEdit& field, const std::string& key, int maxLength);
