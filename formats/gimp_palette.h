// gimp_palette.h -- GIMP palette files (.gpl), the common way to carry a
// palette between paint programs: "GIMP Palette", optional "Name:" and
// "Columns:" lines, comments after "#", and one "R G B name" line a colour.
// Aseprite's extension is read and written too: a "Channels: RGBA" line
// before the colours, and then "R G B A name" lines.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/colour.h"

struct GimpPalette {
    std::string name;
    int columns = 0;
    std::vector<Rgb8> colours;
    std::vector<std::string> names;  // one a colour, may be empty
    bool rgba = false;               // "Channels: RGBA": alphas holds one a colour
    std::vector<uint8_t> alphas;
};

// The file's text.
std::string EncodeGimpPalette(const GimpPalette& palette);

// Reads a palette's text. False with a message naming the line for a file
// that is not a GIMP palette or holds a malformed line ("Channels:" other
// than RGB or RGBA, or after a colour, among them).
bool DecodeGimpPalette(const std::string& text, GimpPalette& palette, std::string& message);
