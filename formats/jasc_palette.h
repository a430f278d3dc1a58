// jasc_palette.h -- JASC-PAL palettes (.pal), Paint Shop Pro's text palette
// that Aseprite, Pro Motion and many tile editors read and write: the lines
// "JASC-PAL", "0100" (the version) and the colour count, then one "R G B"
// line a colour, each channel 0..255.
#pragma once

#include <string>
#include <vector>

#include "common/colour.h"

// The file's text, each line ended by "\r\n" as Paint Shop Pro wrote them.
std::string EncodeJascPalette(const std::vector<Rgb8>& colours);

// Reads a palette's text: the three lines of the head, then exactly as many
// colour lines as the count says (up to 65,535), then nothing but blank
// lines. Lines may end in "\r\n" or "\n", and blanks may stand around the
// numbers. False with a message naming the line for anything else.
bool DecodeJascPalette(const std::string& text, std::vector<Rgb8>& colours, std::string& message);
