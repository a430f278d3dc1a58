// font_layout.h -- the layout of the editor's 4 x 7 font: where each glyph
// lives in the font picture, and the bytes of the font file QUADERNA.BFT.
//
// Shared by the text renderer (ui/text_renderer.cpp), which draws from the
// file, and the build tool that writes it (tools/font). No drawing here.
#pragma once

#include <cstdint>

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
constexpr uint8_t FONT_INK = 1;                                            // the renderer takes 1..127 as ink
constexpr uint8_t FONT_BLANK = 0;

// Band 3 holds seven letters of code page 437, in this order: a, A, o, O, u,
// U with umlaut and sharp s. 0x8E (A with umlaut) is also the input fields'
// blank, since its glyph is what the font file holds there.
constexpr int FONT_EXTRA_LETTER_COUNT = 7;
constexpr uint8_t FONT_EXTRA_LETTERS[FONT_EXTRA_LETTER_COUNT] = {0x84, 0x8E, 0x94, 0x99, 0x81, 0x9A, 0xE1};
// Glyphs in all: 26 capitals, 26 small letters, 26 of band 2, 7 of band 3.
constexpr int FONT_GLYPH_COUNT = 3 * FONT_CELLS_PER_BAND + FONT_EXTRA_LETTER_COUNT;

// Where a character code lives in the picture: band 0 the capitals, band 1
// the small letters, band 2 the codes 33..58, band 3 the extra letters; cell
// 0..25. False for a code that has no glyph (blanks among them).
constexpr bool FontCellOf(int code, int& band, int& cell) {
    for (int i = 0; i < FONT_EXTRA_LETTER_COUNT; ++i) {
        if (FONT_EXTRA_LETTERS[i] == code) {
            band = 3;
            cell = i;
            return true;
        }
    }
    if (code >= 33 && code <= 58) {
        band = 2;
        cell = code - 33;
    } else if (code >= 65 && code <= 90) {
        band = 0;
        cell = code - 65;
    } else if (code >= 97 && code <= 122) {
        band = 1;
        cell = code - 97;
    } else {
        return false;
    }
    return true;
}
