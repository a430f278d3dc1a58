// screen_changes_test.cpp -- the rectangles a present takes: every changed
// pixel inside one, nothing changed nothing, bands merged to the limit; and
// their place in the scaled image.
#include "platform/window/screen_changes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/screen.h"

namespace {

bool Inside(const PixelRect& r, int x, int y) {
    return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
}

// Every pixel that differs lies in a rectangle, and the rectangles lie on
// the screen, in order, one below the other.
void ExpectCovered(const std::vector<uint8_t>& shown, const std::vector<uint8_t>& now, const PixelRect* rects,
                   int count) {
    ASSERT_LE(count, MAX_CHANGED_RECTS);
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
        for (int x = 0; x < SCREEN_WIDTH; ++x) {
            if (shown[y * SCREEN_WIDTH + x] == now[y * SCREEN_WIDTH + x]) continue;
            bool covered = false;
            for (int i = 0; i < count; ++i) covered = covered || Inside(rects[i], x, y);
            ASSERT_TRUE(covered) << "pixel " << x << ", " << y;
        }
    }
    for (int i = 0; i < count; ++i) {
        const PixelRect& r = rects[i];
        ASSERT_GT(r.width, 0);
        ASSERT_GT(r.height, 0);
        ASSERT_GE(r.x, 0);
        ASSERT_GE(r.y, 0);
        ASSERT_LE(r.x + r.width, SCREEN_WIDTH);
        ASSERT_LE(r.y + r.height, SCREEN_HEIGHT);
        if (i > 0) {
            EXPECT_GE(r.y, rects[i - 1].y + rects[i - 1].height) << "rectangles in order, apart";
        }
    }
}

}  // namespace

TEST(ScreenChanges, RectanglesCoverEveryChangedPixel) {
    std::vector<uint8_t> shown(SCREEN_BYTES, 7);
    std::vector<uint8_t> now = shown;
    PixelRect rects[MAX_CHANGED_RECTS];
    EXPECT_EQ(ChangedRects(shown.data(), now.data(), rects), 0);

    // A pointer of 17 x 17 moved from one place to another: two bands.
    for (int y = 20; y < 37; ++y)
        for (int x = 100; x < 117; ++x) now[y * SCREEN_WIDTH + x] = 1;
    for (int y = 150; y < 167; ++y)
        for (int x = 3; x < 20; ++x) now[y * SCREEN_WIDTH + x] = 2;
    ASSERT_EQ(ChangedRects(shown.data(), now.data(), rects), 2);
    EXPECT_EQ(rects[0].x, 100);
    EXPECT_EQ(rects[0].y, 20);
    EXPECT_EQ(rects[0].width, 17);
    EXPECT_EQ(rects[0].height, 17);
    EXPECT_EQ(rects[1].x, 3);
    EXPECT_EQ(rects[1].y, 150);

    // The corners of the screen.
    now = shown;
    now[0] = 0;
    now[SCREEN_BYTES - 1] = 0;
    const int corners = ChangedRects(shown.data(), now.data(), rects);
    ExpectCovered(shown, now, rects, corners);
    EXPECT_EQ(corners, 2);

    // Random changes, sparse and dense: more bands than the limit merge.
    std::mt19937 random(23);
    for (int round = 0; round < 200; ++round) {
        now = shown;
        const int changes = 1 + static_cast<int>(random() % (round < 100 ? 30 : 5000));
        for (int i = 0; i < changes; ++i) now[random() % SCREEN_BYTES] ^= 1 + random() % 255;
        const int count = ChangedRects(shown.data(), now.data(), rects);
        ExpectCovered(shown, now, rects, count);
        if (::testing::Test::HasFatalFailure()) return;
    }
}

TEST(ScreenChanges, ScaledRectangles) {
    const PixelSize screen{SCREEN_WIDTH, SCREEN_HEIGHT};
    struct Case {
        PixelRect rect;
        PixelSize from;
        PixelRect to;
        int margin;
        PixelRect expected;
    } cases[] = {
        // Whole factors: exact, offset by the image's place.
        {{10, 20, 17, 17}, screen, {0, 0, 960, 600}, 0, {30, 60, 51, 51}},
        {{10, 20, 17, 17}, screen, {32, 4, 960, 600}, 0, {62, 64, 51, 51}},
        {{0, 0, 320, 200}, screen, {0, 0, 640, 400}, 0, {0, 0, 640, 400}},
        // Smoothed from 960 x 800 to 960 x 720: rounded outwards, a margin
        // around, held to the image.
        {{30, 80, 51, 68}, {960, 800}, {0, 0, 960, 720}, 2, {28, 70, 55, 66}},
        {{0, 0, 51, 68}, {960, 800}, {0, 0, 960, 720}, 2, {0, 0, 53, 64}},
        {{909, 732, 51, 68}, {960, 800}, {0, 0, 960, 720}, 2, {907, 656, 53, 64}},
    };
    for (const Case& c : cases) {
        const PixelRect r = ScaledRect(c.rect, c.from, c.to, c.margin);
        EXPECT_EQ(r.x, c.expected.x);
        EXPECT_EQ(r.y, c.expected.y);
        EXPECT_EQ(r.width, c.expected.width);
        EXPECT_EQ(r.height, c.expected.height);
    }
}
