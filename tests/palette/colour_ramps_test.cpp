// colour_ramps_test.cpp -- the stepped ramp and AutoSoft, value by value.
#include "palette/colour_ramps.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct StepCase {
    int start, step, count;
    std::vector<int> expected;
};

struct AutoSoftCase {
    int first, last, steps;
    std::vector<int> expected;
};

}  // namespace

TEST(StepRamp, AddsTheStepBeforeEachEntryAndClamps) {
    const StepCase cases[] = {
        {0, 1, 5, {1, 2, 3, 4, 5}},    // the dialog's first texts
        {60, 2, 4, {62, 63, 63, 63}},  // climbs past 63 and stays there
        {5, -10, 4, {0, 0, 0, 0}},     // below 0 at once
        {63, -10, 8, {53, 43, 33, 23, 13, 3, 0, 0}},
        {62, 10, 3, {63, 63, 63}},
        {20, 0, 3, {20, 20, 20}},
    };
    for (const StepCase& c : cases)
        EXPECT_EQ(StepRamp(c.start, c.step, c.count), c.expected) << c.start << " step " << c.step;
}

// The single-precision sums decide the last units: these are the results
// the old program gave.
TEST(AutoSoftRamp, SinglePrecisionSumsFlooredAtEachEntry) {
    const AutoSoftCase cases[] = {
        {0, 63, 4, {0, 15, 31, 47, 63}},                      // step 15.75, exact
        {0, 10, 3, {0, 3, 6, 10}},                            // step 3.3333333
        {1, 2, 10, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2}},        // 1 nine more times, then 2
        {0, 1, 12, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},  // the sums fall short of 1
        {0, 63, 25, {0,  2,  5,  7,  10, 12, 15, 17, 20, 22, 25, 27, 30,
                     32, 35, 37, 40, 42, 45, 47, 50, 52, 55, 57, 60, 63}},  // step 2.52
        {63, 0, 4, {63, 47, 31, 15, 0}},                                    // downwards
        {40, 40, 5, {40, 40, 40, 40, 40, 40}},                              // nothing to blend
        {1, 5, 4, {1, 2, 3, 4, 5}},
        {62, 58, 4, {62, 61, 60, 59, 58}},
        {10, 0, 3, {10, 6, 3, 0}},  // floors of 6.6666665, 3.333333
    };
    for (const AutoSoftCase& c : cases)
        EXPECT_EQ(AutoSoftRamp(c.first, c.last, c.steps), c.expected)
            << c.first << " to " << c.last << " over " << c.steps;
}

TEST(AutoSoftRamp, EveryValueOfEveryRangeIsAChannel) {
    // All ends and all lengths the strip allows (up to 25 steps).
    for (int first = 0; first <= 63; ++first)
        for (int last = 0; last <= 63; ++last)
            for (int steps = 1; steps <= 25; ++steps) {
                const std::vector<int> values = AutoSoftRamp(first, last, steps);
                ASSERT_EQ(values.size(), static_cast<size_t>(steps) + 1);
                ASSERT_EQ(values.front(), first);
                for (int v : values) ASSERT_TRUE(v >= 0 && v <= 63) << first << " " << last << " " << steps;
                // The last entry is its own colour or, where the sums fall
                // short, one below it; never beyond.
                ASSERT_TRUE(values.back() == last || values.back() == last - 1)
                    << first << " to " << last << " over " << steps << ": " << values.back();
            }
}
