// text_test.cpp -- glyph lookup and PrintText over a made-up font.
#include "common/text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tests/ui/ui_test_support.h"
#include "ui/digits.h"
#include "ui/image_stores.h"
#include "ui/panels.h"
#include "ui/text_renderer.h"

namespace {

// A font whose every glyph is solid ink, and a backdrop of colour 90.
class TextTest : public testing::Test {
protected:
    void SetUp() override {
        std::memset(FontImage, 0, sizeof FontImage);
        // The pixels follow 4 leading bytes, which stay 0. A row is 105 wide, but 26 cells of 4
        // fill only columns 0 to 103, so column 104 is left without ink.
        for (int i = 0; i < 105 * 28; ++i) FontImage[4 + i] = (i % 105) == 104 ? 0 : 1;
        backdrop.assign(FULL_IMAGE_BYTES, 90);
        // The image points into the vector's storage, so backdrop must not be resized after this.
        backdropImage = {backdrop.data(), FULL_IMAGE_BYTES};
        InitTextParams();
        // Set after InitTextParams, so that nothing the call sets can replace the test's backdrop.
        textParams.backdropImage = &backdropImage;
        ClearScreen();
    }
    std::vector<uint8_t> backdrop;
    ScreenImage backdropImage{};
};

}  // namespace

// Band 2 counts from "!" (33): "0" is 48 - 33 = cell 15 and ":" is cell 25, the last, so ";" finds
// nothing. For codes without a glyph only the result is checked, not band and cell.
TEST(FontCellOf, BandsAndCells) {
    struct Case {
        int code;
        bool found;
        int band, cell;
    } cases[] = {{'A', true, 0, 0},   {'Z', true, 0, 25}, {'a', true, 1, 0},  {'z', true, 1, 25},  {'!', true, 2, 0},
                 {'0', true, 2, 15},  {'9', true, 2, 24}, {':', true, 2, 25}, {0x84, true, 3, 0},  {0x8E, true, 3, 1},
                 {0xE1, true, 3, 6},  {0x9A, true, 3, 5}, {' ', false, 0, 0}, {';', false, 0, 0},  {'?', false, 0, 0},
                 {'\\', false, 0, 0}, {'_', false, 0, 0}, {'{', false, 0, 0}, {0xFF, false, 0, 0}, {1, false, 0, 0}};
    for (const Case& c : cases) {
        // No valid band or cell is -1, so a hit that fails to set them shows up.
        int band = -1, cell = -1;
        EXPECT_EQ(FontCellOf(static_cast<uint8_t>(c.code), band, cell), c.found) << c.code;
        if (c.found) {
            EXPECT_EQ(band, c.band) << c.code;
            EXPECT_EQ(cell, c.cell) << c.code;
        }
    }
}

// Nine cells from column 103 end at 103 + 36 - 1 = 138, and rows 80 to 86 are inked; the pixels
// just outside must stay 0.
TEST_F(TextTest, CellsStartOneColumnLeftOfX) {
    PrintText(104, 80, "ENTER#Yes", 7);
    EXPECT_EQ(ReadPixel(102, 80), 0);
    EXPECT_EQ(ReadPixel(103, 80), 7);
    EXPECT_EQ(ReadPixel(138, 86), 7);
    EXPECT_EQ(ReadPixel(139, 80), 0);
    EXPECT_EQ(ReadPixel(103, 87), 0);
    EXPECT_EQ(CountColour(7), 9 * 4 * 7);
}

TEST_F(TextTest, CodesWithoutGlyphKeepTheScreenAndStillAdvance) {
    PrintText(10, 10, "A_B", 7);
    EXPECT_EQ(ReadPixel(9, 10), 7);
    // A 0 here also rules out the backdrop, which would read 90.
    EXPECT_EQ(ReadPixel(13, 10), 0);  // "_" keeps what the screen showed
    EXPECT_EQ(ReadPixel(17, 10), 7);
}

TEST_F(TextTest, BlankGlyphPixelsShowTheBackdrop) {
    FontImage[4 + 0] = 200;  // a byte above 127 is blank: the backdrop shows
    FontImage[4 + 1] = 0;
    // With x = 1 the cell starts at column 0, so the two changed bytes, the top left of "A", land
    // on columns 0 and 1.
    PrintText(1, 0, "A", 7);
    EXPECT_EQ(ReadPixel(0, 0), 90);
    EXPECT_EQ(ReadPixel(1, 0), 90);
    EXPECT_EQ(ReadPixel(2, 0), 7);
}

TEST_F(TextTest, SeventyNineCharactersAtMost) {
    PrintText(1, 20, std::string(85, 'W'), 7);
    // 79 cells of 4 fill columns 0 to 315; the last 6 of the 85 characters are dropped.
    EXPECT_EQ(CountColour(7), 79 * 4 * 7);
    EXPECT_EQ(ReadPixel(315, 20), 7);
    EXPECT_EQ(ReadPixel(316, 20), 0);
}

TEST_F(TextTest, ClearsTheButtonsAndNeverWritesOffTheScreen) {
    mouseState.buttons = 1;
    PrintText(0, 196, "AB", 7);     // rows 196..202: the lower rows fall off
    PrintText(-40, -10, "ABC", 7);  // negative offsets are dropped
    EXPECT_EQ(mouseState.buttons, 0);
    // Row 199 is the fourth glyph row, the last that fits. At x = 0 the cell starts at column -1,
    // so this is its second column.
    EXPECT_EQ(ReadPixel(0, 199), 7);
}
