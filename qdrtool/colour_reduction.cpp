// colour_reduction.cpp -- Ward's agglomerative merging of colours.
#include "qdrtool/colour_reduction.h"

#include <cmath>
#include <limits>

namespace {

// A merged-away group keeps its slot with alive false, so the indices held in groupOf stay valid
// throughout.
struct Group {
    double r = 0, g = 0, b = 0;  // mean
    double weight = 0;
    int first = 0;  // the lowest input that belongs to it
    bool alive = true;
};

// What merging a and b adds to the sum of squared distances.
double MergeCost(const Group& a, const Group& b) {
    const double dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
    // Weights 1 and 3 lying 4 apart in red alone cost 1 * 3 / 4 * 16 = 12. Both weights must be
    // above 0, or the division could be 0 / 0.
    return a.weight * b.weight / (a.weight + b.weight) * (dr * dr + dg * dg + db * db);
}

uint8_t Channel(double value) { return static_cast<uint8_t>(std::lround(std::fmin(255.0, std::fmax(0.0, value)))); }

}  // namespace

double ColourDistance(const Rgb8& a, const Rgb8& b) {
    const double dr = a.red - b.red, dg = a.green - b.green, db = a.blue - b.blue;
    return std::sqrt(dr * dr + dg * dg + db * db);
}

ColourReduction ReduceColours(const std::vector<WeightedColour>& colours, int limit) {
    const int n = static_cast<int>(colours.size());
    std::vector<Group> groups(n);
    std::vector<int> groupOf(n);
    for (int i = 0; i < n; ++i) {
        // A weight of 0 or less counts as 1, which keeps the divisors in MergeCost and in the
        // means positive.
        const double w = static_cast<double>(colours[i].weight > 0 ? colours[i].weight : 1);
        groups[i] = {
            double(colours[i].colour.red), double(colours[i].colour.green), double(colours[i].colour.blue), w, i, true};
        groupOf[i] = i;
    }
    // Needs a limit of at least 1 when there are colours, since a pair exists only while two
    // groups are alive. Each pass compares all living pairs afresh, so the time grows with the
    // cube of n when many merges are needed.
    for (int alive = n; alive > limit; --alive) {
        int bestA = -1, bestB = -1;
        double best = std::numeric_limits<double>::infinity();
        for (int a = 0; a < n; ++a) {
            if (!groups[a].alive) continue;
            for (int b = a + 1; b < n; ++b) {
                if (!groups[b].alive) continue;
                const double cost = MergeCost(groups[a], groups[b]);
                if (cost < best) {
                    best = cost;
                    bestA = a;
                    bestB = b;
                }
            }
        }
        Group& into = groups[bestA];
        const Group& from = groups[bestB];
        // The old weights are still needed for all three means, so into.weight changes last. Red
        // 10 of weight 1 and red 20 of weight 3 give 70 / 4 = 17.5.
        const double w = into.weight + from.weight;
        into.r = (into.r * into.weight + from.r * from.weight) / w;
        into.g = (into.g * into.weight + from.g * from.weight) / w;
        into.b = (into.b * into.weight + from.b * from.weight) / w;
        into.weight = w;
        groups[bestB].alive = false;
        // Relabelling every member at once means groupOf names a living group directly, with no
        // chain to follow.
        for (int& g : groupOf)
            if (g == bestB) g = bestA;
    }
    // Number the groups left in the order of their first member.
    ColourReduction result;
    // Maps a slot to its output number, -1 until first met: groupOf 0, 1, 0, 3 becomes 0, 1, 0, 2.
    std::vector<int> number(n, -1);
    for (int i = 0; i < n; ++i) {
        const int g = groupOf[i];
        if (number[g] < 0) {
            number[g] = static_cast<int>(result.groupColours.size());
            // Means are rounded only here, so rounding errors do not build up over the merges.
            result.groupColours.push_back(Rgb8{Channel(groups[g].r), Channel(groups[g].g), Channel(groups[g].b)});
        }
        result.groupOf.push_back(number[g]);
    }
    return result;
}
