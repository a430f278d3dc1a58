// drawing_test.cpp -- clipping of lines and boxes, captures and puts.
#include "platform/drawing.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/clock.h"
#include "platform/colours.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "tests/ui/ui_test_support.h"

// Draws on the one shared screen and then reads or counts its pixels, so a test that counts a
// colour clears the screen first. Corners and end points are inclusive throughout. Lines and boxes
// that leave the 320 x 200 screen are clipped, while captures and puts that do so raise an error
// and are expected to throw.
TEST(DrawLine, RowAboveTheScreenDrawsNothing) {
    ClearScreen();
    DrawLine(0, -5, 320, -5, 9);
    EXPECT_EQ(CountColour(9), 0);
}

TEST(DrawLine, LineRunningOffTheRightEdgeDrawsTheWholeVisibleRow) {
    ClearScreen();
    // Column 320 lies one past the last, so 320 of the 321 points remain.
    DrawLine(0, 0, 320, 0, 9);
    EXPECT_EQ(CountColour(9), 320);
    for (int x = 0; x < 320; ++x) ASSERT_EQ(ReadPixel(x, 0), 9) << x;
}

TEST(DrawLine, BothEndPointsAreDrawnInEveryDirection) {
    ClearScreen();
    DrawLine(10, 10, 5, 15, 4);  // up-right to down-left diagonal
    EXPECT_EQ(ReadPixel(10, 10), 4);
    EXPECT_EQ(ReadPixel(5, 15), 4);
    // Five diagonal steps make six pixels, both ends counted.
    EXPECT_EQ(CountColour(4), 6);
    DrawLine(50, 50, 50, 50, 3);
    EXPECT_EQ(ReadPixel(50, 50), 3);
}

TEST(DrawBox, OutlineOnlyAndClipped) {
    ClearScreen();
    DrawBox(310, 190, 330, 210, 9);  // only the top and left sides are on screen
    EXPECT_EQ(ReadPixel(310, 190), 9);
    EXPECT_EQ(ReadPixel(319, 190), 9);
    EXPECT_EQ(ReadPixel(310, 199), 9);
    EXPECT_EQ(ReadPixel(311, 191), 0);
    // Ten pixels of the top side, x 310 to 319, and nine more of the left side, whose corner is
    // already counted.
    EXPECT_EQ(CountColour(9), 10 + 9);
}

TEST(FillBox, CornersIncludedAndClipped) {
    ClearScreen();
    FillBox(-3, -3, 1, 2, 5);
    // Columns 0 and 1 and rows 0 to 2 remain.
    EXPECT_EQ(CountColour(5), 2 * 3);
}

TEST(CaptureAndPut, ImageLayoutIsHeaderThenRows) {
    ClearScreen();
    FillBox(20, 30, 22, 31, 7);
    // Marks a single pixel, column 1 and row 1 of the captured image.
    DrawLine(21, 31, 21, 31, 8);
    std::vector<uint8_t> bytes(64);
    ScreenImage image{bytes.data(), 64};
    CaptureRect(20, 30, 22, 31, image);
    EXPECT_EQ(ImageWidth(image), 3);
    EXPECT_EQ(ImageHeight(image), 2);
    EXPECT_EQ(bytes[4 + 1 * 3 + 1], 8);  // pixel (c 1, r 1) is byte 4 + r * width + c
    EXPECT_EQ(bytes[4], 7);
}

TEST(CaptureAndPut, InvertGivesTheComplement) {
    ClearScreen();
    DrawLine(0, 0, 0, 0, 81);
    std::vector<uint8_t> bytes(64);
    ScreenImage image{bytes.data(), 64};
    CaptureRect(0, 0, 1, 0, image);  // pixels 81 and 0
    PutImage(100, 100, image, PUT_INVERT);
    // 255 - 81 = 174, and 0 becomes 255 in the same way.
    EXPECT_EQ(ReadPixel(100, 100), 174);
    EXPECT_EQ(ReadPixel(101, 100), 255);
    PutImage(100, 101, image, PUT_COPY);
    EXPECT_EQ(ReadPixel(100, 101), 81);
}

TEST(CaptureAndPut, RectanglesOffTheScreenRaiseError5) {
    // A full screen needs 4 + 320 * 200 = 64,004 bytes, so the cases below fail for their corners
    // and not for lack of room.
    std::vector<uint8_t> bytes(65534);
    ScreenImage image{bytes.data(), 65534};
    struct Case {
        int x1, y1, x2, y2;
    } cases[] = {{-1, 0, 10, 10}, {0, 0, 320, 10}, {0, 190, 10, 200}, {5, 5, 4, 5}};
    for (const Case& c : cases) {
        try {
            CaptureRect(c.x1, c.y1, c.x2, c.y2, image);
            ADD_FAILURE() << "capture " << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2;
        } catch (const RaisedError& e) {
            EXPECT_EQ(e.code, 5);
        }
    }
    // The image is 10 x 10: put at x 311 it would reach column 320, while at (310, 190) it ends
    // exactly on the last pixel, (319, 199).
    CaptureRect(0, 0, 9, 9, image);
    EXPECT_THROW(PutImage(311, 0, image, PUT_COPY), RaisedError);
    EXPECT_THROW(PutImage(0, -1, image, PUT_COPY), RaisedError);
    EXPECT_NO_THROW(PutImage(310, 190, image, PUT_COPY));
}

TEST(ColourTable, EntriesAndDefaultStandardColours) {
    // The arguments run blue, green, red, but the table holds red first, at 3 * 46.
    SetPaletteEntry(46, PackColour(20, 0, 63));
    const Colour e = ReadColourEntry(46);
    EXPECT_EQ(e.red, 63);
    EXPECT_EQ(e.green, 0);
    EXPECT_EQ(e.blue, 20);
    ColourTable table;
    ReadColourTable(table);
    EXPECT_EQ(table.rgb[3 * 46], 63);
    EXPECT_EQ(table.rgb[3 * 46 + 2], 20);
}

TEST(ColourTable, SixBitChannelsBecomeFullEightBit) {
    EXPECT_EQ(Channel6To8(0), 0);
    // Multiplying by 4 would stop at 252; full scale needs 63 to reach 255.
    EXPECT_EQ(Channel6To8(63), 255);
    EXPECT_EQ(Channel6To8(42), 170);
    EXPECT_EQ(Channel6To8(21), 85);
}
