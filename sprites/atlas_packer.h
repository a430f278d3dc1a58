// atlas_packer.h -- rectangles placed on as few pages as the MaxRects method
// manages, each page as small as it can be made, nothing turned.
//
// MaxRects is the method of Jukka Jylänki's "A Thousand Ways to Pack the
// Bin" (2010): a page keeps every maximal free rectangle (the largest empty
// boxes, overlapping each other); a rectangle goes into the free one its
// rule scores best, and the free ones it cuts are split into what is left
// of them on each side, those inside another dropped. The rules are the
// paper's: best short side fit, best long side fit, best area fit, bottom
// left and contact point, each taken over the rectangles in a sorted order
// (online) or, for small sets, over all rectangles left at each step
// (global). Which rule and order fill a page best is measured, not assumed:
// every page tries them and keeps the best (atlas_packer.cpp says which are
// tried for how many rectangles, and bench/qdrtool/NOTES.md how they did).
#pragma once

#include <cstdint>
#include <vector>

// A rectangle to place, in pixels, each side at least 1.
struct PackItem {
    int width = 0;
    int height = 0;
};

// Where an item went: the top left corner of its rectangle on page `page`
// (0, 1, ...), or page -1 for an item refused because no page can hold it.
struct PackPlace {
    int page = -1;
    int x = 0;
    int y = 0;
};

struct PackPage {
    int width = 0;
    int height = 0;
};

struct PackSettings {
    // The largest page, each side at least 1.
    int maxWidth = 2048;
    int maxHeight = 2048;
    // The pixels kept free between any two rectangles and between a
    // rectangle and the page's edges (0 or more).
    int spacing = 0;
    // Every page's width and height powers of two (at most the largest
    // powers of two within maxWidth and maxHeight).
    bool powerOfTwo = false;
};

struct PackResult {
    std::vector<PackPlace> places;  // one an item, in the items' order
    std::vector<PackPage> pages;
};

// The largest item side a page can hold with its spacing: maxWidth (or the
// power of two within it) less twice the spacing; items wider or taller are
// refused.
int PackableWidth(const PackSettings& settings);
int PackableHeight(const PackSettings& settings);

// Places every item that a page can hold. The promises:
// - no two placed rectangles overlap, and they lie `spacing` apart from
//   each other and from their page's edges;
// - every page holds at least one item, every page but the last is filled
//   before the next is begun, and each page is as large as its rectangles
//   need (with the spacing on its right and bottom edges too), powers of two
//   when asked;
// - the same items and settings give the same places, on any machine.
// Each page tries the rules and orders above and keeps the one that fills
// it best; the last page tries them on sizes from the smallest that could
// hold its items upwards and keeps the smallest page that does.
PackResult PackRectangles(const std::vector<PackItem>& items, const PackSettings& settings);

// How a page is filled, for the benchmark and the tests: one rule over one
// order, or every rule over every order as PackRectangles does.
enum class PackRule { ShortSide, LongSide, Area, BottomLeft, ContactPoint, All };
PackResult PackRectanglesWith(const std::vector<PackItem>& items, const PackSettings& settings, PackRule rule);
