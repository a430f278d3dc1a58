// panels_test.cpp -- RestoreRect and ShadeRect geometry, the shade rules, ReplaceAll.
#include "ui/panels.h"

#include <gtest/gtest.h>

#include <string>

#include "common/text.h"
#include "tests/ui/ui_test_support.h"
#include "ui/digits.h"
#include "ui/image_stores.h"

namespace {

// A background whose pixel at (x, y) is 80 + (x + y) % 31, and a screen of 5.
class RectTest : public testing::Test {
protected:
    // Checks how rectangles of a stored full-screen image come back to the screen, plain or
    // shaded, then the shade rules and two text helpers. The stores are allocated once, before the
    // first SetUp captures into them. Each rectangle test starts from a screen of 5, a value that
    // neither the pattern (80 to 110) nor its complement (145 to 175) contains, so a pixel of 5
    // was not drawn.
    static void SetUpTestSuite() { AllocateImageStores(); }
    void SetUp() override {
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x) FillBox(x, y, x, y, Background(x, y));
        // The capture must come before the clear, or the background would be all 5.
        CaptureRect(0, 0, 319, 199, BackgroundImage);
        ClearScreen(5);
    }
    static int Background(int x, int y) { return 80 + (x + y) % 31; }
};

}  // namespace

TEST_F(RectTest, PlainRestoreLeavesTheLastColumnsAndRow) {
    // The far column and row are left out, and the odd width 319 drops to 318: columns 0 to 317,
    // rows 0 to 189.
    RestoreRect(0, 0, 319, 190, RESTORE_PLAIN);
    EXPECT_EQ(ReadPixel(0, 0), Background(0, 0));
    EXPECT_EQ(ReadPixel(317, 189), Background(317, 189));
    EXPECT_EQ(ReadPixel(318, 100), 5);
    EXPECT_EQ(ReadPixel(319, 100), 5);
    EXPECT_EQ(ReadPixel(100, 190), 5);
}

TEST_F(RectTest, DarkRestoreFromAnOddCornerMovesThePictureRight) {
    RestoreRect(271, 14, 293, 73, RESTORE_DARK);  // W = 22, H = 59
    EXPECT_EQ(ReadPixel(270, 14), 5);
    // The source starts at the even column 270, so each pixel lands one column to the right of its
    // place in the background.
    EXPECT_EQ(ReadPixel(271, 14), 255 - Background(270, 14));
    EXPECT_EQ(ReadPixel(292, 72), 255 - Background(291, 72));
    EXPECT_EQ(ReadPixel(293, 40), 5);
    EXPECT_EQ(ReadPixel(280, 73), 5);
}

TEST_F(RectTest, DarkRestoreFromAnEvenCornerIsInPlace) {
    RestoreRect(272, 15, 292, 72, RESTORE_DARK);
    EXPECT_EQ(ReadPixel(272, 15), 255 - Background(272, 15));
    EXPECT_EQ(ReadPixel(291, 71), 255 - Background(291, 71));
    EXPECT_EQ(ReadPixel(292, 40), 5);
    EXPECT_EQ(ReadPixel(280, 72), 5);
}

TEST_F(RectTest, ShadeRectMapsTheSnapshot) {
    FillBox(0, 0, 319, 199, 81);
    DrawLine(12, 12, 12, 12, 15);
    CaptureRect(0, 0, 319, 199, ScreenSnapshot);
    // With the screen cleared, the values below can come only from the snapshot.
    ClearScreen(5);
    ShadeRect(10, 10, 20, 20, SHADE_DARK);
    EXPECT_EQ(ReadPixel(10, 10), 174);
    EXPECT_EQ(ReadPixel(12, 12), 7);
    EXPECT_EQ(ReadPixel(20, 15), 5);
}

TEST(ShadePixel, RuleTable) {
    struct Case {
        int p, dark, light;
    } cases[] = {{0, 255, 1},     {15, 7, 7},      {7, 8, 8},      {9, 1, 1},    {16, 16, 16},
                 {43, 43, 43},    {44, 211, 44},   {46, 16, 16},   {73, 43, 43}, {81, 174, 81},
                 {110, 145, 110}, {111, 111, 144}, {174, 174, 81}, {255, 255, 0}};
    // In these cases dark turns 44, 81 and 110 into 255 - p and leaves 111, 174 and 255, while
    // light does the reverse. 46 and 73 drop by 30 in both shades.
    for (const Case& c : cases) {
        EXPECT_EQ(ShadePixel(c.p, SHADE_DARK), c.dark) << c.p;
        EXPECT_EQ(ShadePixel(c.p, SHADE_LIGHT), c.light) << c.p;
    }
}

TEST(ReplaceAll, Cases) {
    struct Case {
        std::string text;
        char find;
        std::string replacement, result;
    } cases[] = {
        {"a b  c", ' ', "", "abc"},
        {"/home/me/DATA/*.3MP", '/', "\\", "\\home\\me\\DATA\\*.3MP"},
        {"no match", 'x', "y", "no match"},
        {"a b", ' ', std::string(1, static_cast<char>(0x8E)), std::string("a") + static_cast<char>(0x8E) + "b"}};
    // Each case is copied because ReplaceAll changes its first argument in place.
    for (Case c : cases) {
        ReplaceAll(c.text, c.find, c.replacement);
        EXPECT_EQ(c.text, c.result);
    }
}

TEST(DigitField, RightAligned) {
    // The field is three characters wide, and zero still shows its digit.
    EXPECT_EQ(DigitField(27), " 27");
    EXPECT_EQ(DigitField(5), "  5");
    EXPECT_EQ(DigitField(0), "  0");
}
