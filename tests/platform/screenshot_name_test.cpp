// screenshot_name_test.cpp -- which SHOTnnnn.PNG the next screenshot takes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/kit/screenshot.h"

TEST(ScreenshotName, TheLowestNumberNoFileHoldsInAnyCase) {
    // Gaps count, not the highest number: with 0001 and 0003 present the answer is 2. Near misses
    // such as SHOT1.PNG or SHOT0001.PNG.BAK hold no number, so that list still gives 1.
    struct Case {
        std::vector<std::string> names;
        int number;
    } cases[] = {
        {{}, 1},
        {{"SHOT0001.PNG"}, 2},
        {{"shot0001.png"}, 2},
        {{"Shot0001.Png", "SHOT0002.PNG"}, 3},
        {{"SHOT0002.PNG"}, 1},
        {{"SHOT0001.PNG", "SHOT0003.PNG"}, 2},
        {{"SHOT1.PNG", "SHOT0001.PNG.BAK", "XSHOT0001.PNG", "SHOT0001.JPG", "SHOT00A1.PNG", "SHOT0000.PNG"}, 1},
        {{"CAR.3MP", "QUADERNA.BFT", "DATA"}, 1},
    };
    for (const Case& c : cases) {
        std::string listing;
        for (const std::string& name : c.names) listing += name + " ";
        EXPECT_EQ(FirstFreeScreenshotNumber(c.names), c.number) << listing;
    }
}

TEST(ScreenshotName, NamesAndTheLastFreeOne) {
    EXPECT_EQ(ScreenshotName(1), "SHOT0001.PNG");
    EXPECT_EQ(ScreenshotName(42), "SHOT0042.PNG");
    EXPECT_EQ(ScreenshotName(9999), "SHOT9999.PNG");
    // With all of 1 to 9999 taken the result is 0, which therefore means that no name is left.
    std::vector<std::string> names;
    for (int n = 1; n <= 9999; ++n) names.push_back(ScreenshotName(n));
    EXPECT_EQ(FirstFreeScreenshotNumber(names), 0);
    // Numbers start at 1 and indices at 0, so index 9997 holds SHOT9998.PNG, the one gap the
    // search must then find.
    names.erase(names.begin() + 9997);
    EXPECT_EQ(FirstFreeScreenshotNumber(names), 9998);
}
