// screen_changes.cpp -- the changed bands of the screen, and their place in a
// scaled image.
#include "platform/window/screen_changes.h"

#include <algorithm>
#include <cstring>

#include "platform/screen.h"

namespace {

// Merges the two neighbouring rectangles with the fewest rows between them.
void MergeClosest(PixelRect* rects, int& count) {
    // Needs at least two rectangles, ordered top to bottom; on equal gaps the strict comparison
    // below keeps the upper pair.
    int best = 0;
    for (int i = 1; i + 1 < count; ++i) {
        const int gap = rects[i + 1].y - (rects[i].y + rects[i].height);
        const int bestGap = rects[best + 1].y - (rects[best].y + rects[best].height);
        if (gap < bestGap) best = i;
    }
    PixelRect& a = rects[best];
    const PixelRect& b = rects[best + 1];
    const int left = std::min(a.x, b.x);
    const int right = std::max(a.x + a.width, b.x + b.width);
    // Since b lies below a, the union starts at a's top and ends at b's bottom. This must come
    // before the copy, which overwrites b's slot.
    a = {left, a.y, right - left, b.y + b.height - a.y};
    std::copy(rects + best + 2, rects + count, rects + best + 1);
    --count;
}

}  // namespace

int ChangedRects(const uint8_t* shown, const uint8_t* now, PixelRect* rects) {
    // One more than the limit, so a new band can come in before a merge.
    PixelRect bands[MAX_CHANGED_RECTS + 1];
    int count = 0;
    bool inBand = false;
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
        const uint8_t* a = shown + y * SCREEN_WIDTH;
        const uint8_t* b = now + y * SCREEN_WIDTH;
        if (std::memcmp(a, b, SCREEN_WIDTH) == 0) {
            inBand = false;
            continue;
        }
        // Neither scan needs a bounds check: memcmp has just found a difference in this row.
        int first = 0;
        while (a[first] == b[first]) ++first;
        int last = SCREEN_WIDTH - 1;
        while (a[last] == b[last]) --last;
        if (!inBand) {
            // Merging only when another band starts means the row loop can leave nine bands, one
            // over the limit.
            if (count == MAX_CHANGED_RECTS + 1) MergeClosest(bands, count);
            // Height 0 is a placeholder; the update below sets it for this same row.
            bands[count++] = {first, y, last + 1 - first, 0};
            inBand = true;
        }
        PixelRect& band = bands[count - 1];
        const int left = std::min(band.x, first);
        const int right = std::max(band.x + band.width, last + 1);
        band = {left, band.y, right - left, y + 1 - band.y};
    }
    // Brings a ninth band back within the caller's array, which needs room for MAX_CHANGED_RECTS.
    if (count > MAX_CHANGED_RECTS) MergeClosest(bands, count);
    std::copy(bands, bands + count, rects);
    return count;
}

PixelRect ScaledRect(const PixelRect& rect, const PixelSize& from, const PixelRect& to, int margin) {
    // floor(a * n / d) and ceil(a * n / d) in exact integers.
    const auto down = [](long long a, long long n, long long d) { return static_cast<int>(a * n / d); };
    const auto up = [](long long a, long long n, long long d) { return static_cast<int>((a * n + d - 1) / d); };
    // Edges are clamped relative to to's corner; its offset is added only in the result.
    const int left = std::max(down(rect.x, to.width, from.width) - margin, 0);
    const int top = std::max(down(rect.y, to.height, from.height) - margin, 0);
    const int right = std::min(up(rect.x + rect.width, to.width, from.width) + margin, to.width);
    const int bottom = std::min(up(rect.y + rect.height, to.height, from.height) + margin, to.height);
    return {to.x + left, to.y + top, right - left, bottom - top};
}
