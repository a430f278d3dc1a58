// trig_tables_test.cpp -- the fixed-point sine and cosine tables of the preview.
#include "preview/trig_tables.h"

#include <gtest/gtest.h>

namespace {

struct TrigCase {
    int degrees;
    int32_t sine;
    int32_t cosine;
};

TEST(TrigTables, HoldRoundedValuesAtScale512) {
    BuildTrigTables();
    const TrigCase cases[] = {
        {0, 0, 512},      {5, 45, 510},   {30, 256, 443},    {45, 362, 362}, {60, 443, 256},   {90, 512, 0},
        {135, 362, -362}, {180, 0, -512}, {225, -362, -362}, {270, -512, 0}, {315, -362, 362}, {355, -45, 510},
    };
    for (const TrigCase& c : cases) {
        EXPECT_EQ(sinTable[c.degrees], c.sine) << "sin " << c.degrees;
        EXPECT_EQ(cosTable[c.degrees], c.cosine) << "cos " << c.degrees;
    }
}

// Rounding to nearest keeps the tables exactly symmetric; truncation towards
// zero or down would break one of these somewhere.
TEST(TrigTables, AreSymmetricEverywhere) {
    BuildTrigTables();
    for (int i = 1; i < TRIG_TABLE_ENTRIES; ++i) {
        EXPECT_EQ(sinTable[i], -sinTable[360 - i]) << i;
        EXPECT_EQ(cosTable[i], cosTable[360 - i]) << i;
        EXPECT_EQ(cosTable[i], sinTable[(i + 90) % 360]) << i;
    }
}

}  // namespace
