// fades_test.cpp -- the arithmetic of the fades.
#include "ui/fades.h"

#include <gtest/gtest.h>

// Checks single fade steps on a few channels. Fading in builds on the work table from step to
// step, while fading out computes each step from the saved table alone.
TEST(FadeIn, EveryChannelArrivesAtStep63) {
    ColourTable saved{}, work{};
    saved.rgb[0] = 10;
    saved.rgb[1] = 63;
    saved.rgb[2] = 0;
    for (int s = 1; s <= 63; ++s) {
        FadeInStep(work, saved, s);
        // A target of 10 stays at 0 through step 53, then rises by one a step: 1 at step 54, 10 at
        // step 63.
        EXPECT_EQ(work.rgb[0], s <= 53 ? 0 : s - 53) << s;
        EXPECT_EQ(work.rgb[1], s) << s;
        EXPECT_EQ(work.rgb[2], 0) << s;
    }
    EXPECT_EQ(work.rgb[0], 10);
}

TEST(FadeIn, ChannelAtOrAboveItsTargetIsLeftAlone) {
    ColourTable saved{}, work{};
    saved.rgb[5] = 20;
    work.rgb[5] = 30;
    FadeInStep(work, saved, 1);
    EXPECT_EQ(work.rgb[5], 30);
}

TEST(FadeOut, StartsFromTheSavedColoursAndEndsBlack) {
    ColourTable saved{}, work{};
    saved.rgb[0] = 40;
    work.rgb[0] = 3;  // what the display shows does not matter
    FadeOutStep(work, saved, 1);
    EXPECT_EQ(work.rgb[0], 39);
    // 40 - 41 stops at 0.
    FadeOutStep(work, saved, 41);
    EXPECT_EQ(work.rgb[0], 0);
    saved.rgb[7] = 63;
    FadeOutStep(work, saved, 63);
    EXPECT_EQ(work.rgb[7], 0);
}
