// window_geometry_test.cpp -- the image's place in the window and the pointer
// mapping both ways, for window, full-screen, 4:3 and high-density layouts.
#include "platform/window/window_geometry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Joins all four fields as "x,y WxH", so one string comparison checks a whole rectangle and a
// failure shows it in full.
std::string Text(const PixelRect& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
           std::to_string(r.height);
}

// A window whose output has the same size, or `density` times as many pixels.
WindowMapping Layout(int width, int height, bool aspect, int density = 1) {
    // The image is fitted to the output's pixels, not to the window's coordinates. At density 2 a
    // 960 x 600 window has a 1920 x 1200 output, and the mapping has to convert between the two.
    const PixelSize output{width * density, height * density};
    return {{width, height}, output, ImageRect(output, aspect)};
}

}  // namespace

TEST(WindowGeometry, ImageRectKeepsTheProportionsCentred) {
    // The picture is 320 x 200, or 4:3 with aspect set, and the tighter side decides. 1024 x 768
    // without aspect gives a height of 1024 * 200 / 320 = 640 and bars of (768 - 640) / 2 = 64.
    // Fractions are dropped: 320 x 200 with aspect gives 200 * 4 / 3 = 266 wide, starting at 27.
    // An empty output gives an empty rectangle.
    struct Case {
        PixelSize output;
        bool aspect;
        const char* rect;
    } cases[] = {
        {{960, 600}, false, "0,0 960x600"},      {{960, 720}, true, "0,0 960x720"},
        {{1024, 768}, false, "0,64 1024x640"},   {{1024, 768}, true, "0,0 1024x768"},
        {{1920, 1080}, false, "96,0 1728x1080"}, {{1920, 1080}, true, "240,0 1440x1080"},
        {{321, 200}, false, "0,0 320x200"},      {{960, 700}, false, "0,50 960x600"},
        {{320, 200}, true, "27,0 266x200"},      {{0, 0}, false, "0,0 0x0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Text(ImageRect(c.output, c.aspect)), c.rect) << c.output.width << "x" << c.output.height;
}

TEST(WindowGeometry, WindowSizesAndTheScaleThatFits) {
    EXPECT_EQ(WindowSizeAtScale(3, false).width, 960);
    EXPECT_EQ(WindowSizeAtScale(3, false).height, 600);
    EXPECT_EQ(WindowSizeAtScale(3, true).width, 960);
    EXPECT_EQ(WindowSizeAtScale(3, true).height, 720);
    // The wanted scale is lowered until the window fits: 16 in 1920 x 1080 becomes 5 (1600 x
    // 1000), since 6 would need 1200 rows. Where not even scale 1 fits, as with 320 x 240 in 300 x
    // 200 or a usable size of 0, the wanted scale comes back unchanged.
    struct Case {
        int wanted;
        bool aspect;
        PixelSize usable;
        int scale;
    } cases[] = {
        {3, false, {1024, 768}, 3}, {3, true, {1024, 768}, 3},    {4, true, {1024, 768}, 3},
        {4, false, {1024, 768}, 3}, {16, false, {1920, 1080}, 5}, {16, true, {1920, 1080}, 4},
        {3, false, {0, 0}, 3},      {2, true, {300, 200}, 2},     {1, false, {320, 200}, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FittingScale(c.wanted, c.aspect, c.usable), c.scale)
            << c.wanted << " in " << c.usable.width << "x" << c.usable.height;
}

TEST(WindowGeometry, SharpStepOnlyWhereTheImageIsNoWholeMultiple) {
    // Each axis is judged by itself, so 1600 x 1200 is whole with 5 across and 6 down. Otherwise
    // the factor is rounded up: 1440 / 320 = 4.5 gives 5 and 1080 / 200 = 5.4 gives 6.
    struct Case {
        PixelRect rect;
        bool whole;
        int factorX, factorY;
    } cases[] = {
        {{0, 0, 960, 600}, true, 3, 3},      {{0, 0, 320, 200}, true, 1, 1},    {{0, 0, 960, 720}, false, 3, 4},
        {{0, 0, 1600, 1200}, true, 5, 6},    {{0, 64, 1024, 640}, false, 4, 4}, {{240, 0, 1440, 1080}, false, 5, 6},
        {{0, 0, 20000, 12500}, false, 8, 8},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsWholeMultiple(c.rect), c.whole) << Text(c.rect);
        // The 8 is the upper limit for each factor: 20000 / 320 = 62.5 is held to 8.
        const PixelSize factors = SharpStepFactors(c.rect, 8);
        EXPECT_EQ(factors.width, c.factorX) << Text(c.rect);
        EXPECT_EQ(factors.height, c.factorY) << Text(c.rect);
    }
}

TEST(WindowGeometry, CornersAndCentreMapToTheDriverRanges) {
    // Driver positions run from 0 to 639 across and 0 to 199 down, whatever the image size, and
    // fractions are dropped. At scale 3 column 2 gives 2 * 640 / 960 = 1; at scale 1 the last
    // column gives 319 * 2 = 638, so 639 is out of reach there. At 4:3 a unit is 3.6 rows high, so
    // row 3 is still unit 0 and row 4 is unit 1.
    struct Case {
        const char* layout;
        WindowMapping mapping;
        int windowX, windowY;
        int driverX, driverY;
    } cases[] = {
        {"scale 3", Layout(960, 600, false), 0, 0, 0, 0},
        {"scale 3", Layout(960, 600, false), 959, 599, 639, 199},
        {"scale 3", Layout(960, 600, false), 480, 300, 320, 100},
        {"scale 3", Layout(960, 600, false), 2, 2, 1, 0},
        {"scale 1", Layout(320, 200, false), 319, 199, 638, 199},
        {"4:3 scale 3", Layout(960, 720, true), 0, 0, 0, 0},
        {"4:3 scale 3", Layout(960, 720, true), 959, 719, 639, 199},
        {"4:3 scale 3", Layout(960, 720, true), 480, 360, 320, 100},
        {"4:3 scale 3", Layout(960, 720, true), 0, 3, 0, 0},
        {"4:3 scale 3", Layout(960, 720, true), 0, 4, 0, 1},
        {"full screen", Layout(1024, 768, false), 512, 384, 320, 100},
        {"full screen", Layout(1024, 768, false), 0, 64, 0, 0},
        {"full screen", Layout(1024, 768, false), 1023, 703, 639, 199},
        {"full screen bars", Layout(1024, 768, false), 0, 10, 0, 0},
        {"full screen bars", Layout(1024, 768, false), 1023, 767, 639, 199},
        {"pillarbox", Layout(1920, 1080, true), 239, 540, 0, 100},
        {"pillarbox", Layout(1920, 1080, true), 1680, 540, 639, 100},
        {"high density", Layout(960, 600, false, 2), 480, 300, 320, 100},
        {"high density", Layout(960, 600, false, 2), 959, 599, 639, 199},
    };
    for (const Case& c : cases) {
        int x = -1, y = -1;
        // Points on the bars succeed too and are held to the nearest edge: column 239 lies just
        // left of the pillarboxed image and gives 0, column 1680 is the first past it and gives
        // 639.
        ASSERT_TRUE(WindowToDriver(c.mapping, c.windowX, c.windowY, x, y)) << c.layout;
        EXPECT_EQ(x, c.driverX) << c.layout << " at " << c.windowX << "," << c.windowY;
        EXPECT_EQ(y, c.driverY) << c.layout << " at " << c.windowX << "," << c.windowY;
    }
}

// Every driver position the program sets comes back exactly from where the
// system pointer is put, wherever a unit covers a window coordinate; where
// two units share one (scale 1 across), the nearer of the two comes back.
TEST(WindowGeometry, WarpedPositionsMapBackToTheSameUnit) {
    struct Case {
        const char* layout;
        WindowMapping mapping;
    } cases[] = {
        {"scale 1", Layout(320, 200, false)},         {"scale 2", Layout(640, 400, false)},
        {"scale 3", Layout(960, 600, false)},         {"4:3 scale 3", Layout(960, 720, true)},
        {"4:3 scale 1", Layout(320, 240, true)},      {"full screen", Layout(1024, 768, false)},
        {"4:3 full screen", Layout(1024, 768, true)}, {"resized", Layout(1001, 657, false)},
        {"pillarbox", Layout(1920, 1080, true)},      {"high density", Layout(960, 720, true, 2)},
    };
    for (const Case& c : cases) {
        // True where the image spans at least 640 window coordinates across. The image is measured
        // in output pixels, so its width in the window is image * window / output; multiplying out
        // avoids a rounded division. Scale 1 gives 320 * 320 < 640 * 320, so two units share a
        // column and only a difference of at most 1 can be asked for.
        const bool exactX = c.mapping.image.width * c.mapping.window.width >= 640 * c.mapping.output.width;
        const bool exactY = c.mapping.image.height * c.mapping.window.height >= 200 * c.mapping.output.height;
        for (int unitY = 0; unitY < 200; ++unitY)
            for (int unitX = 0; unitX < 640; ++unitX) {
                // The start value -1 lies outside both driver ranges, so a result that was never
                // written cannot pass as an exact match.
                int windowX = 0, windowY = 0, x = -1, y = -1;
                ASSERT_TRUE(DriverToWindow(c.mapping, unitX, unitY, windowX, windowY));
                ASSERT_TRUE(WindowToDriver(c.mapping, windowX, windowY, x, y));
                if (exactX)
                    ASSERT_EQ(x, unitX) << c.layout << " unit " << unitX << "," << unitY;
                else
                    ASSERT_LE(std::abs(x - unitX), 1) << c.layout << " unit " << unitX << "," << unitY;
                if (exactY)
                    ASSERT_EQ(y, unitY) << c.layout << " unit " << unitX << "," << unitY;
                else
                    ASSERT_LE(std::abs(y - unitY), 1) << c.layout << " unit " << unitX << "," << unitY;
            }
    }
}

TEST(WindowGeometry, AnEmptyWindowMapsNothing) {
    // Both calls must return false and leave their outputs alone; 7 and 8 are arbitrary marks that
    // would show a write. Callers can thus keep their last position while the window has no size.
    int x = 7, y = 8;
    const WindowMapping minimised{{0, 0}, {0, 0}, {0, 0, 0, 0}};
    EXPECT_FALSE(WindowToDriver(minimised, 10, 10, x, y));
    EXPECT_FALSE(DriverToWindow(minimised, 10, 10, x, y));
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 8);
}
