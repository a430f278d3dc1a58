// colour_ramps.cpp -- StepRamp and AutoSoft.
#include "palette/colour_ramps.h"

#include <algorithm>
#include <cassert>
#include <cfloat>
#include <cmath>

#include "common/colour.h"

namespace {

// AutoSoft was computed in single precision, and its results depend on it:
// 1 to 2 over ten steps of 0.1 ends at 2 only because the float sums reach
// it, and 0 to 1 over twelve steps ends at 0 because they do not. So every
// quotient and sum is kept in a float variable. On x86-64 (SSE) float
// arithmetic is single precision already; where the compiler may keep floats
// in wider registers (x87), a store through volatile rounds each result.
float Single(float value) {
#if FLT_EVAL_METHOD == 0
    return value;
#else
    volatile float stored = value;
    return stored;
#endif
}

int ClampChannel(int value) { return std::clamp(value, 0, CHANNEL_MAX); }

float ClampChannel(float value) {
    if (value < 0.0f) return 0.0f;
    if (value > static_cast<float>(CHANNEL_MAX)) return static_cast<float>(CHANNEL_MAX);
    return value;
}

}  // namespace

std::vector<int> StepRamp(int start, int step, int count) {
    assert(count >= 1);
    std::vector<int> values;
    values.reserve(static_cast<size_t>(count));
    // The running value itself is clamped, so after a climb past 63 the next
    // step starts again from 63, not from the overshoot.
    int value = start;
    for (int i = 0; i < count; ++i) {
        value = ClampChannel(value + step);
        values.push_back(value);
    }
    return values;
}

std::vector<int> AutoSoftRamp(int first, int last, int steps) {
    assert(steps >= 1);
    assert(first >= 0 && first <= CHANNEL_MAX && last >= 0 && last <= CHANNEL_MAX);
    const float step = Single(static_cast<float>(last - first) / static_cast<float>(steps));
    float value = static_cast<float>(first);
    std::vector<int> values;
    values.reserve(static_cast<size_t>(steps) + 1);
    for (int i = 0; i <= steps; ++i) {
        // The value is packed first (floored), then advanced and clamped:
        // the clamp keeps the floor within 0..63 for every entry.
        values.push_back(static_cast<int>(std::floor(value)));
        value = ClampChannel(Single(value + step));
    }
    return values;
}
