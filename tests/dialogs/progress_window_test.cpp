// progress_window_test.cpp -- the progress bar's length column by column, a
// base of 0 included, and the finishing fill.
#include "dialogs/progress_window.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/clock.h"
#include "platform/colours.h"
#include "platform/console.h"
#include "platform/drawing.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/screen.h"

namespace {

// The right end of the bar drawn on row 99, or 83 when none is drawn.
int BarRight() {
    int right = 83;
    for (int x = 84; x < 240; ++x)
        if (ReadPixel(x, 99) == 9) right = x;
    return right;
}

}  // namespace

TEST(ProgressBar, GrowsByItsStepAndStopsAt150) {
    struct Case {
        int baseX;
        std::vector<int> rights;  // after each of the baseX + 1 columns
    } cases[] = {
        // 150 / 8 = 18.75 a column: 18.75 -> 19 (103), 37.5 -> 38 (to even), ...
        {8, {103, 122, 140, 159, 178, 196, 215, 234, 234}},
        // 150 / 32: 4.6875 -> 5; the bar is full after column 32, held after 33.
        {32, {89}},
        // No step is defined for a base of 0: its one column fills the bar.
        {0, {234}},
    };
    for (const Case& c : cases) {
        FillBox(0, 0, 319, 199, 0);
        ProgressBar bar = StartProgressBar(c.baseX);
        for (size_t column = 0; column < c.rights.size(); ++column) {
            AdvanceProgressBar(bar);
            EXPECT_EQ(BarRight(), c.rights[column]) << c.baseX << " column " << column + 1;
        }
        for (int column = static_cast<int>(c.rights.size()); column <= c.baseX; ++column) AdvanceProgressBar(bar);
        EXPECT_EQ(BarRight(), 234) << c.baseX;
        EXPECT_EQ(ReadPixel(84, 93), 9);
        EXPECT_EQ(ReadPixel(84, 105), 9);
        EXPECT_EQ(ReadPixel(84, 106), 0);
    }
}

TEST(ProgressBar, WholeBarReachesColumn235) {
    FillBox(0, 0, 319, 199, 0);
    FillWholeProgressBar();
    EXPECT_EQ(BarRight(), 235);
    EXPECT_EQ(ReadPixel(84, 92), 0);
    EXPECT_EQ(ReadPixel(235, 105), 9);
}
