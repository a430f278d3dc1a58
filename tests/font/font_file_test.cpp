// font_file_test.cpp -- the font file the build writes: layout, header and known glyphs.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/font/font_source.h"

namespace {

std::vector<uint8_t> ReadBuiltFont() {
    std::ifstream in(BUILT_FONT_FILE, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int Word(const std::vector<uint8_t>& bytes, int offset) { return bytes[offset] | (bytes[offset + 1] << 8); }

// The picture pixel at (column, row): after the 7-byte load header and the
// 4-byte picture header, 105 bytes a row.
int PicturePixel(const std::vector<uint8_t>& bytes, int column, int row) {
    return bytes[FONT_LOAD_HEADER_BYTES + 4 + row * FONT_PICTURE_WIDTH + column];
}

// A glyph cell as 7 rows of '#' and '.'.
std::vector<std::string> Glyph(const std::vector<uint8_t>& bytes, int band, int cell) {
    std::vector<std::string> rows;
    for (int r = 0; r < FONT_GLYPH_HEIGHT; ++r) {
        std::string row;
        for (int c = 0; c < FONT_GLYPH_WIDTH; ++c) {
            row += PicturePixel(bytes, cell * FONT_GLYPH_WIDTH + c, band * FONT_GLYPH_HEIGHT + r) ? '#' : '.';
        }
        rows.push_back(row);
    }
    return rows;
}

class BuiltFont : public testing::Test {
protected:
    void SetUp() override {
        bytes = ReadBuiltFont();
        ASSERT_EQ(bytes.size(), 2951u) << "font file missing or of the wrong size";
    }
    std::vector<uint8_t> bytes;
};

TEST_F(BuiltFont, HasTheLoadAndPictureHeaders) {
    EXPECT_EQ(bytes[0], 0xFD);
    EXPECT_EQ(Word(bytes, 1), 0);
    EXPECT_EQ(Word(bytes, 3), 0);
    EXPECT_EQ(Word(bytes, 5), 2944);  // every byte after the load header
    EXPECT_EQ(Word(bytes, 7), 105);   // picture width
    EXPECT_EQ(Word(bytes, 9), 28);    // picture height
}

TEST_F(BuiltFont, PixelsAreInkOrBlankAndTheLastColumnIsUnused) {
    for (int row = 0; row < FONT_PICTURE_HEIGHT; ++row) {
        for (int column = 0; column < FONT_PICTURE_WIDTH; ++column) {
            const int v = PicturePixel(bytes, column, row);
            ASSERT_TRUE(v == 0 || v == 1) << "column " << column << " row " << row;
        }
        EXPECT_EQ(PicturePixel(bytes, 104, row), 0) << "row " << row;
    }
    // Band 3 holds only seven glyphs; its other cells stay blank.
    for (int cell = 7; cell < FONT_CELLS_PER_BAND; ++cell) {
        EXPECT_EQ(Glyph(bytes, 3, cell), std::vector<std::string>(7, "....")) << "cell " << cell;
    }
}

TEST_F(BuiltFont, KnownGlyphsStandInTheirCells) {
    // "I" is cell 8 of band 0, "0" cell 15 and ":" cell 25 of band 2.
    EXPECT_EQ(Glyph(bytes, 0, 8), (std::vector<std::string>{"###.", ".#..", ".#..", ".#..", "###.", "....", "...."}));
    EXPECT_EQ(Glyph(bytes, 2, 15), (std::vector<std::string>{"###.", "#.#.", "#.#.", "#.#.", "###.", "....", "...."}));
    EXPECT_EQ(Glyph(bytes, 2, 25), (std::vector<std::string>{"....", ".#..", "....", ".#..", "....", "....", "...."}));
    // "g" (cell 6 of band 1) reaches into the descender rows.
    EXPECT_EQ(Glyph(bytes, 1, 6), (std::vector<std::string>{"....", ".##.", "#.#.", "#.#.", ".##.", "..#.", "##.."}));
}

TEST_F(BuiltFont, SpaceGlyphIsBlankAndEveryOtherGlyphHasInk) {
    for (int code = 0; code < 256; ++code) {
        int band = 0;
        int cell = 0;
        if (!FontCellOf(code, band, cell)) continue;
        const std::vector<std::string> glyph = Glyph(bytes, band, cell);
        const bool blank = glyph == std::vector<std::string>(7, "....");
        EXPECT_EQ(blank, code == 0x8E) << "code " << code;
    }
}

TEST_F(BuiltFont, GlyphsKeepTheirFourthColumnAsGap) {
    // Only the widest capitals may use the gap column; none does at present,
    // so text keeps one blank column between all characters.
    for (int code = 0; code < 256; ++code) {
        int band = 0;
        int cell = 0;
        if (!FontCellOf(code, band, cell) || code == 'M' || code == 'W') continue;
        for (const std::string& row : Glyph(bytes, band, cell)) EXPECT_EQ(row[3], '.') << "code " << code;
    }
}

}  // namespace
