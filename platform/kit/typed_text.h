// typed_text.h -- typed text (UTF-8) as the characters the program knows:
// printable ASCII, and from the old code page 437 the German letters.
// Shared by the window and the web backends.
#pragma once

#include <string_view>

// The program's character for a code point, or -1 for one it has no code for.
int ProgramCharacter(long codePoint);

// The code point that begins at text[i], with i moved past it; -1 for a
// broken sequence (i then past the bytes that were looked at).
long NextCodePoint(std::string_view text, size_t& i);
