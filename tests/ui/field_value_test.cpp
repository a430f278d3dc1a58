// field_value_test.cpp -- the value of a typed field and the rounding to even.
#include "ui/field_value.h"

#include <gtest/gtest.h>

// Runs tables of inputs through the reading of a typed field and the rounding; text with no number
// at its start counts as 0.
TEST(FieldNumber, LeadingDecimalNumberOrZero) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {{"", 0},      {"12", 12},  {"7x", 7}, {" 33", 33}, {"-1", -1}, {"+5", 5},
                 {"1.5", 1.5}, {".5", 0.5}, {"x7", 0}, {"\x01", 0}, {"-", 0},   {"3 4", 3}};
    // Reading stops at the first character that does not fit: "3 4" gives 3.
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(FieldNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
    struct Case {
        double value;
        int result;
    } cases[] = {{7.5, 8}, {8.5, 8}, {0.5, 0}, {1.5, 2}, {-0.5, 0}, {-1.5, -2}, {388.5, 388}, {389.4, 389}, {26, 26}};
    // 8.5 gives 8, where rounding halves up would give 9.
    for (const Case& c : cases) EXPECT_EQ(RoundHalfEven(c.value), c.result) << c.value;
}
