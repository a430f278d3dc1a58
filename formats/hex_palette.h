// hex_palette.h -- Lospec's .hex palettes: one colour a line, as six
// hexadecimal digits RRGGBB ("ff004d"), the way Lospec and Aseprite write
// and read them.
#pragma once

#include <string>
#include <vector>

#include "common/colour.h"

// The file's text: one lower-case "rrggbb" line a colour, each ended by "\n".
std::string EncodeHexPalette(const std::vector<Rgb8>& colours);

// Reads a palette's text: each line one colour of six hexadecimal digits,
// either case, a "#" before them and blanks around them allowed; blank
// lines are passed over, "\r\n" ends a line as "\n" does. False with a
// message naming the first line that holds anything else.
bool DecodeHexPalette(const std::string& text, std::vector<Rgb8>& colours, std::string& message);
