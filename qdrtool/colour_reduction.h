// colour_reduction.h -- merging the colours of an imported model down to the
// 25 an object holds.
#pragma once

#include <vector>

#include "common/colour.h"

struct WeightedColour {
    Rgb8 colour;
    long long weight = 1;  // voxels of that colour
};

struct ColourReduction {
    // For each input colour, the group (0..groups - 1) it was merged into.
    std::vector<int> groupOf;
    // Each group's colour: its members' mean, weighted by their voxels.
    std::vector<Rgb8> groupColours;
};

// Ward's method: starting from one group a colour, repeatedly merges the two
// groups whose merge adds the least to the weighted sum of squared distances
// (in 8-bit RGB) between each colour and its group's mean, until at most
// limit groups are left. Ties go to the pair seen first, so the result is
// the same on every run. Groups are numbered in the order of their first
// member.
ColourReduction ReduceColours(const std::vector<WeightedColour>& colours, int limit);

// The distance in 8-bit RGB between two colours (0 .. about 441).
double ColourDistance(const Rgb8& a, const Rgb8& b);
