// trig_tables.cpp -- builds the fixed-point sine and cosine tables of the preview.
#include "preview/trig_tables.h"

#include <cmath>
#include <numbers>

int32_t sinTable[TRIG_TABLE_ENTRIES];
int32_t cosTable[TRIG_TABLE_ENTRIES];

void BuildTrigTables() {
    for (int i = 0; i < TRIG_TABLE_ENTRIES; ++i) {
        const double radians = i * std::numbers::pi / 180.0;
        // No entry lies on a half, so the rounding mode never decides a value;
        // lround only has to absorb the tiny error of sin(pi) and cos(pi/2),
        // which must come out as exactly 0.
        sinTable[i] = static_cast<int32_t>(std::lround(std::sin(radians) * TRIG_SCALE));
        cosTable[i] = static_cast<int32_t>(std::lround(std::cos(radians) * TRIG_SCALE));
    }
}
