// strokes_test.cpp -- the pen language and the ten stroke digits.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "common/text.h"
#include "platform/clock.h"
#include "platform/colours.h"
#include "platform/console.h"
#include "platform/drawing.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "tests/support/digit_patterns.h"
#include "tests/ui/ui_test_support.h"
#include "ui/digits.h"
#include "ui/image_stores.h"
#include "ui/panels.h"

namespace {

// The 4 x 7 cell at (x, y) as rows of "#" and ".".
std::string CellPattern(int x, int y, int colour) {
    std::string rows;
    for (int r = 0; r < 7; ++r) {
        // The space goes before each row except the first, so a cell gives 7 * 4 + 6 = 34
        // characters, the layout of the literals below and of DIGIT_PATTERNS.
        if (r) rows += ' ';
        for (int c = 0; c < 4; ++c) rows += ReadPixel(x + c, y + r) == colour ? '#' : '.';
    }
    return rows;
}

}  // namespace

// Each half uses its own colour on a cleared screen, so the counts see one move only.
TEST(DrawStrokes, SignsAndBlanksInRelativeMoves) {
    ClearScreen();
    DrawStrokes("C9 BM50,50 M+ 0,+-1");  // "+-1" is minus one: up by one pixel
    EXPECT_EQ(ReadPixel(50, 50), 9);
    EXPECT_EQ(ReadPixel(50, 49), 9);
    // Two pixels: the start point is plotted as well as the end.
    EXPECT_EQ(CountColour(9), 2);
    ClearScreen();
    DrawStrokes("C4 BM60,60 M- 3,+ 0");  // "- 3" is minus three
    // Columns 57 to 60, both ends included.
    EXPECT_EQ(CountColour(4), 4);
    EXPECT_EQ(ReadPixel(57, 60), 4);
}

TEST(DrawStrokes, ZeroMoveThatIsNotBlindPlotsExactlyThePoint) {
    ClearScreen();
    DrawStrokes("C12 BM70,70 M+ 0,+ 0");
    EXPECT_EQ(ReadPixel(70, 70), 12);
    EXPECT_EQ(CountColour(12), 1);
}

TEST(DrawStrokes, AbsoluteMoveDrawsFromTheCurrentPoint) {
    ClearScreen();
    DrawStrokes("C3 BM10,10 M13,10");
    // Without a sign the numbers are a position: x runs from 10 to 13, which makes 4 pixels.
    EXPECT_EQ(CountColour(3), 4);
}

TEST(DrawDigits, EachDigitDrawsItsPattern) {
    for (int d = 0; d < 10; ++d) {
        ClearScreen();
        DrawDigits(100, 100, std::string(1, static_cast<char>('0' + d)), 7);
        EXPECT_EQ(CellPattern(100, 100, 7), DIGIT_PATTERNS[d]) << "digit " << d;
        // The count covers the whole screen, so ink outside the cell fails even when the cell
        // itself matches.
        EXPECT_EQ(CountColour(7), static_cast<int>(std::count(DIGIT_PATTERNS[d], DIGIT_PATTERNS[d] + 34, '#'))) << d;
    }
}

TEST(DrawDigits, OtherCharactersKeepTheirCell) {
    ClearScreen();
    // Cells are 4 wide, so the three start at 278, 282 and 286; the "a" leaves its own blank but
    // still moves the "2" along.
    DrawDigits(278, 64, "1a2", 7);
    EXPECT_EQ(CellPattern(278, 64, 7), ".... ..#. .##. ..#. ..#. ..#. ..#.");
    EXPECT_EQ(CellPattern(282, 64, 7), ".... .... .... .... .... .... ....");
    EXPECT_EQ(CellPattern(286, 64, 7), ".... .### ...# ...# ..#. .#.. .###");
}
