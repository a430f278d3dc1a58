// font_source.h -- reading the font's text source and laying out QUADERNA.BFT.
//
// Used by the make_font build tool and its tests. The text source holds one
// 4 x 7 glyph per character (see assets/font.txt); the font file holds a load
// header and a captured picture of four bands of 26 glyph cells.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr int FONT_GLYPH_WIDTH = 4;
constexpr int FONT_GLYPH_HEIGHT = 7;
constexpr int FONT_BANDS = 4;
constexpr int FONT_CELLS_PER_BAND = 26;
// The picture: 26 cells of 4 columns and one unused column, 4 bands of 7 rows.
constexpr int FONT_PICTURE_WIDTH = FONT_CELLS_PER_BAND * FONT_GLYPH_WIDTH + 1;  // 105
constexpr int FONT_PICTURE_HEIGHT = FONT_BANDS * FONT_GLYPH_HEIGHT;             // 28
// Data bytes after the load header: the picture's 4-byte header and its pixels.
constexpr int FONT_DATA_BYTES = 4 + FONT_PICTURE_WIDTH * FONT_PICTURE_HEIGHT;  // 2,944
constexpr int FONT_LOAD_HEADER_BYTES = 7;
constexpr int FONT_FILE_BYTES = FONT_LOAD_HEADER_BYTES + FONT_DATA_BYTES;  // 2,951
constexpr uint8_t FONT_LOAD_MARK = 0xFD;                                   // first byte of the load header
constexpr uint8_t FONT_INK = 1;
constexpr uint8_t FONT_BLANK = 0;
// Glyphs in all: 26 capitals, 26 small letters, 26 of band 2, 7 of band 3.
constexpr int FONT_GLYPH_COUNT = 3 * FONT_CELLS_PER_BAND + 7;

// The picture, row by row: pixels[row][column], FONT_INK or FONT_BLANK.
struct FontPicture {
    uint8_t pixels[FONT_PICTURE_HEIGHT][FONT_PICTURE_WIDTH];
};

// Where a character code (code page 437) lives in the picture: band 0..3 and
// cell 0..25. False for a code that has no glyph.
bool FontCellOf(int code, int& band, int& cell);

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
