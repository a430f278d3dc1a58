// gimp_palette.h -- GIMP palette files (.gpl), the common way to carry a
// palette between paint programs: "GIMP Palette", optional "Name:" and
// "Columns:" lines, comments after "#", and one "R G B name" line a colour.
#pragma once

#include <string>
#include <vector>

#include "common/colour.h"

struct GimpPalette {
    std::string name;
    int columns = 0;
    std::vector<Rgb8> colours;
    std::vector<std::string> names;  // one a colour, may be empty
};

// The file's text.
std::string EncodeGimpPalette(const GimpPalette& palette);

// Reads a palette's text. False with a message naming the line for a file
// that is not a GIMP palette or holds a malformed line.
bool DecodeGimpPalette(const std::string& text, GimpPalette& palette, std::string& message);
