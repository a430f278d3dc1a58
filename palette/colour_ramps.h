// colour_ramps.h -- the arithmetic of the soften dialog: the stepped ramp and
// AutoSoft, as pure functions over the values of one colour channel.
//
// The dialog runs each function once per channel (blue, green, red); the
// channels never influence each other. Every value returned lies in 0..63,
// so it can go to SetPaletteEntry as it is.
#pragma once

#include <vector>

// The stepped ramp over count entries: the running value starts at start and
// each entry first adds step, then is clamped to 0..63, so the first entry
// already gets start + step. start is 0..63, step -10..10 (the dialog's
// fields), count >= 1.
std::vector<int> StepRamp(int start, int step, int count);

// AutoSoft from the first entry's channel to the last one's over steps
// intervals (steps >= 1, so steps + 1 entries): the first value is first
// itself, and each later one is the floor of a running single-precision sum
// of (last - first) / steps, clamped to 0..63 after every addition. Where the
// sums fall just short of last, the final value ends one below it.
std::vector<int> AutoSoftRamp(int first, int last, int steps);
