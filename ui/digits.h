// digits.h -- the digits the editing screen draws with strokes, not the font.
#pragma once

#include <string>

// Stroke strings of the digits 0..9, each drawing inside a 4 x 7 cell from the
// pen at the cell's top-left pixel.
extern const char* const DigitGlyphs[10];
// Draws the digits of text, character i in the cell at (x + 4i, y); other
// characters draw nothing but still take their cell.
void DrawDigits(int x, int y, const std::string& text, int colour);
// Three-character right-aligned form of a number for DrawDigits ("  5", " 27").
std::string DigitField(int number);
