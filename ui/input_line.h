// input_line.h -- EditLine, the one-line text field of the editor, and its cursor.
//
// Serves the two-digit coordinate fields, the file-name fields of the load and
// save dialogs and the value fields of the palette editor. The field is a row
// of maxLength character cells in the editor's font, starting where PrintText
// would draw text at (x, y): cell k covers columns x - 1 + 4k .. x + 2 + 4k and
// rows y .. y + 6. The cursor is a small white bar framed in black under a cell.
#pragma once

#include <cstdint>
#include <string>

#include "platform/drawing.h"

// What EditLine leaves in the caller's text when the input is cancelled:
// the one-character string of code 1. Callers compare the text with it.
inline const std::string CANCEL_MARK(1, '\x01');

// The 5 x 3 pixels under the cursor, kept while the cursor is drawn.
constexpr int CURSOR_BACKING_BYTES = 22;
extern ScreenImage CursorBacking;

// Draws the cursor with its left edge at column cx under the text row y:
// captures (cx, y + 6)-(cx + 4, y + 8) into CursorBacking, then a box of that
// size in colour 0 and the line (cx + 1, y + 7)-(cx + 3, y + 7) in colour 15.
// The area must lie on the screen. The pointer must be hidden.
void DrawTextCursor(int cx, int y);

// Edits text in place at (x, y) in colour (the program uses 15) until Enter,
// Esc or the right mouse button. maxLength is the number of cells (1..78).
// Shows the pointer while editing (one MOUSE_SHOW at the start). With the
// pointer shown, or hidden once, on entry it ends as said below.
//  - Enter: text becomes the edited string with every "/" turned into "\"
//    (the font has no backslash, so one typed shows as "/"); the text stays
//    in the field without the cursor, and the pointer ends hidden.
//  - Esc, or the right button together with a key: text becomes CANCEL_MARK,
//    the pointer ends hidden; after a short pause.
//  - The right button alone: text becomes CANCEL_MARK, mouseState.buttons is
//    set to 0 and the pointer ends shown; after a short pause.
// A character 0x8E typed (SPACE_GLYPH) comes back as a space.
void EditLine(int x, int y, std::string& text, int maxLength, int colour);
