// atlas_packer_test.cpp -- the MaxRects packer's promises over many sets of
// rectangles: none overlap, all lie inside their pages with the spacing
// kept, pages within the largest and powers of two when asked, every item
// placed or refused for its size, the same result every time; and the
// smallest pages it finds for sets that have a perfect packing.
#include "sprites/atlas_packer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

namespace {

bool IsPowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

// Every promise of PackRectangles for one set, as failures naming the item.
void ExpectPromisesKept(const std::vector<PackItem>& items, const PackSettings& settings, const PackResult& result) {
    ASSERT_EQ(result.places.size(), items.size());
    const int s = settings.spacing;
    std::vector<int> perPage(result.pages.size(), 0);
    for (size_t k = 0; k < items.size(); ++k) {
        const PackPlace& place = result.places[k];
        const PackItem& item = items[k];
        const bool fits = item.width >= 1 && item.height >= 1 && item.width <= PackableWidth(settings) &&
                          item.height <= PackableHeight(settings);
        ASSERT_EQ(place.page >= 0, fits) << "item " << k << " of " << item.width << " x " << item.height;
        if (!fits) continue;
        ASSERT_LT(place.page, static_cast<int>(result.pages.size())) << k;
        ++perPage[place.page];
        const PackPage& page = result.pages[place.page];
        EXPECT_GE(place.x, s) << k;
        EXPECT_GE(place.y, s) << k;
        EXPECT_LE(place.x + item.width + s, page.width) << k;
        EXPECT_LE(place.y + item.height + s, page.height) << k;
    }
    for (size_t p = 0; p < result.pages.size(); ++p) {
        const PackPage& page = result.pages[p];
        EXPECT_GT(perPage[p], 0) << "page " << p << " is empty";
        EXPECT_LE(page.width, settings.maxWidth) << p;
        EXPECT_LE(page.height, settings.maxHeight) << p;
        if (settings.powerOfTwo) {
            EXPECT_TRUE(IsPowerOfTwo(page.width)) << p << ": " << page.width;
            EXPECT_TRUE(IsPowerOfTwo(page.height)) << p << ": " << page.height;
        }
    }
    // No two of a page closer than the spacing: grown by it on their right
    // and bottom, they do not overlap.
    for (size_t a = 0; a < items.size(); ++a)
        for (size_t b = a + 1; b < items.size(); ++b) {
            const PackPlace &pa = result.places[a], &pb = result.places[b];
            if (pa.page < 0 || pa.page != pb.page) continue;
            const bool apart = pa.x + items[a].width + s <= pb.x || pb.x + items[b].width + s <= pa.x ||
                               pa.y + items[a].height + s <= pb.y || pb.y + items[b].height + s <= pa.y;
            ASSERT_TRUE(apart) << "items " << a << " and " << b << " on page " << pa.page << " at " << pa.x << ","
                               << pa.y << " and " << pb.x << "," << pb.y;
        }
}

TEST(AtlasPacker, RandomSetsKeepEveryPromise) {
    const struct {
        int count;
        int smallest;
        int largest;
        PackSettings settings;
    } cases[] = {
        {1, 1, 1, {16, 16, 0, false}},
        {40, 1, 30, {64, 64, 0, false}},
        {120, 4, 60, {256, 256, 1, false}},
        {120, 4, 60, {256, 200, 3, true}},
        {300, 1, 90, {300, 500, 2, false}},
        {300, 8, 40, {128, 128, 0, true}},
        // Some too large for any page, at both ends of the limit.
        {60, 20, 140, {128, 128, 4, false}},
        {60, 20, 140, {200, 180, 2, true}},
        // Long thin ones.
        {200, 1, 250, {256, 256, 1, false}},
        // Many: the packer's cheaper ways take over.
        {1500, 4, 48, {512, 512, 1, false}},
    };
    for (const auto& c : cases) {
        for (uint32_t seed = 1; seed <= 3; ++seed) {
            SCOPED_TRACE("count " + std::to_string(c.count) + ", seed " + std::to_string(seed) + ", page " +
                         std::to_string(c.settings.maxWidth) + " x " + std::to_string(c.settings.maxHeight));
            std::mt19937 random(seed);
            std::uniform_int_distribution<int> side(c.smallest, c.largest);
            std::vector<PackItem> items;
            for (int k = 0; k < c.count; ++k) {
                const int w = side(random);
                items.push_back({w, c.largest == 250 && k % 2 ? 1 + w / 50 : side(random)});
            }
            const PackResult result = PackRectangles(items, c.settings);
            ExpectPromisesKept(items, c.settings, result);
            if (HasFatalFailure()) return;
            // The same every time.
            const PackResult again = PackRectangles(items, c.settings);
            ASSERT_EQ(again.pages.size(), result.pages.size());
            for (size_t k = 0; k < items.size(); ++k) {
                EXPECT_EQ(again.places[k].page, result.places[k].page) << k;
                EXPECT_EQ(again.places[k].x, result.places[k].x) << k;
                EXPECT_EQ(again.places[k].y, result.places[k].y) << k;
            }
        }
    }
}

TEST(AtlasPacker, EachRuleAloneKeepsThePromises) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> side(3, 70);
    std::vector<PackItem> items;
    for (int k = 0; k < 250; ++k) items.push_back({side(random), side(random)});
    const PackSettings settings{300, 300, 2, false};
    for (PackRule rule :
         {PackRule::ShortSide, PackRule::LongSide, PackRule::Area, PackRule::BottomLeft, PackRule::ContactPoint}) {
        SCOPED_TRACE(static_cast<int>(rule));
        ExpectPromisesKept(items, settings, PackRectanglesWith(items, settings, rule));
        if (HasFatalFailure()) return;
    }
}

// Sets with a perfect packing, which the last page's search finds: the
// page is exactly their area, spacing included.
TEST(AtlasPacker, TheLastPageIsTheSmallestThatHoldsItsItems) {
    const struct {
        std::vector<PackItem> items;
        PackSettings settings;
        int pages;
        PackPage last;
    } cases[] = {
        // 16 squares of 10: 40 x 40.
        {std::vector<PackItem>(16, {10, 10}), {2048, 2048, 0, false}, 1, {40, 40}},
        // With a spacing of 2 each takes 12, and the page has 2 more: 50 x 50.
        {std::vector<PackItem>(16, {10, 10}), {2048, 2048, 2, false}, 1, {50, 50}},
        // Powers of two: 16 squares of 16 fill 64 x 64.
        {std::vector<PackItem>(16, {16, 16}), {2048, 2048, 0, true}, 1, {64, 64}},
        // Four pages' worth of squares of half a page fill four pages.
        {std::vector<PackItem>(16, {64, 64}), {128, 128, 0, false}, 4, {128, 128}},
        // One more makes a fifth page as small as it can be.
        {std::vector<PackItem>(17, {64, 64}), {128, 128, 0, false}, 5, {64, 64}},
        // A long row: 6 of 30 x 10 in one 60 x 30 page or one 180 x 10
        // strip, equal areas; either is fine, the area is what counts.
        {std::vector<PackItem>(6, {30, 10}), {2048, 2048, 0, false}, 1, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.items.size()) + " items of " + std::to_string(c.items[0].width));
        const PackResult result = PackRectangles(c.items, c.settings);
        ExpectPromisesKept(c.items, c.settings, result);
        ASSERT_EQ(static_cast<int>(result.pages.size()), c.pages);
        const PackPage& last = result.pages.back();
        if (c.last.width > 0) {
            EXPECT_EQ(last.width, c.last.width);
            EXPECT_EQ(last.height, c.last.height);
        } else {
            EXPECT_EQ(last.width * last.height, 1800);
        }
    }
}

TEST(AtlasPacker, ItemsNoPageHoldsAreRefusedAndTheRestPlaced) {
    const PackSettings settings{100, 60, 5, false};
    EXPECT_EQ(PackableWidth(settings), 90);
    EXPECT_EQ(PackableHeight(settings), 50);
    const PackSettings pot{100, 60, 5, true};
    EXPECT_EQ(PackableWidth(pot), 54);  // 64 less the spacing on both sides
    EXPECT_EQ(PackableHeight(pot), 22);
    const std::vector<PackItem> items = {{90, 50}, {91, 10}, {10, 51}, {0, 5}, {5, 0}, {1, 1}};
    const PackResult result = PackRectangles(items, settings);
    ExpectPromisesKept(items, settings, result);
    const int expected[] = {0, -1, -1, -1, -1, 1};
    for (size_t k = 0; k < items.size(); ++k) EXPECT_EQ(result.places[k].page, expected[k]) << k;
    // Nothing placeable: no page at all.
    EXPECT_TRUE(PackRectangles({{200, 1}}, settings).pages.empty());
    EXPECT_TRUE(PackRectangles({}, settings).pages.empty());
}

}  // namespace
