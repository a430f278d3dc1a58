// font_source.h -- reading the font's text source and laying out QUADERNA.BFT.
//
// Used by the make_font build tool and its tests. The text source holds one
// 4 x 7 glyph per character (see assets/font.txt); the font file holds a load
// header and a captured picture of four bands of 26 glyph cells, laid out as
// ui/font_layout.h says.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/font_layout.h"

// The picture, row by row: pixels[row][column], FONT_INK or FONT_BLANK.
struct FontPicture {
    uint8_t pixels[FONT_PICTURE_HEIGHT][FONT_PICTURE_WIDTH];
};

// How the source names a code: the character itself for 33..122, the UTF-8
// letter for the seven codes of band 3. Empty for a code without a glyph.
std::string FontCharacterName(int code);

// Parses the whole text of a font source into picture. Checks strictly: every
// glyph header well formed and naming its own code, every glyph exactly 7 rows
// of exactly 4 cells of '#' or '.', each of the FONT_GLYPH_COUNT characters
// present exactly once, nothing else but comments (';') and empty lines.
// On failure returns false with a message that names the line; picture is
// then unspecified.
bool ParseFontSource(const std::string& source, FontPicture& picture, std::string& error);

// The font file's bytes (FONT_FILE_BYTES): load header (0xFD, two words 0,
// the word FONT_DATA_BYTES, little-endian), picture header (width 105,
// height 28) and the 28 rows of 105 pixels.
std::vector<uint8_t> FontFileBytes(const FontPicture& picture);
