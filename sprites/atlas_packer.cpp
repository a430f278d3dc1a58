// atlas_packer.cpp -- MaxRects pages: the free rectangles of a page, the
// rules that score a place, the orders tried, and the search for the
// smallest last page.
#include "sprites/atlas_packer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

struct Box {
    int x = 0, y = 0, w = 0, h = 0;
};

bool Inside(const Box& a, const Box& b) {
    return a.x >= b.x && a.y >= b.y && a.x + a.w <= b.x + b.w && a.y + a.h <= b.y + b.h;
}

// The length two intervals [a0, a1) and [b0, b1) share.
int64_t Shared(int a0, int a1, int b0, int b1) { return std::max(0, std::min(a1, b1) - std::max(a0, b0)); }

enum class Rule { ShortSide, LongSide, Area, BottomLeft, ContactPoint };

// A place's score under a rule: lower is better, the second part breaking
// ties of the first.
struct Score {
    int64_t first = std::numeric_limits<int64_t>::max();
    int64_t second = std::numeric_limits<int64_t>::max();
};

bool Better(const Score& a, const Score& b) { return a.first < b.first || (a.first == b.first && a.second < b.second); }

// One page being filled: its maximal free rectangles and what was placed.
// The free rectangles are kept as four arrays of their edges, which the
// loops over all of them (most of the packer's time) run through fast.
class Bin {
public:
    Bin(int width, int height) : width_(width), height_(height), widest_(width), tallest_(height) {
        Append({0, 0, width, height});
    }

    // False at once when no free rectangle is that wide or that tall.
    bool MayHold(int w, int h) const { return w <= widest_ && h <= tallest_; }

    // The best place for a w x h rectangle by the rule; false when none
    // holds it. Ties go to the free rectangle found first, so the result
    // depends on nothing but the steps before.
    bool Find(int w, int h, Rule rule, Box& at, Score& score) const {
        if (!MayHold(w, h)) return false;
        bool found = false;
        for (size_t i = 0; i < left_.size(); ++i) {
            const int fw = right_[i] - left_[i], fh = bottom_[i] - top_[i];
            if (w > fw || h > fh) continue;
            const int64_t leftW = fw - w, leftH = fh - h;
            Score s;
            switch (rule) {
                case Rule::ShortSide:
                    s = {std::min(leftW, leftH), std::max(leftW, leftH)};
                    break;
                case Rule::LongSide:
                    s = {std::max(leftW, leftH), std::min(leftW, leftH)};
                    break;
                case Rule::Area:
                    s = {int64_t{fw} * fh - int64_t{w} * h, std::min(leftW, leftH)};
                    break;
                case Rule::BottomLeft:
                    // The top left in image rows: the lowest bottom edge first.
                    s = {int64_t{top_[i]} + h, left_[i]};
                    break;
                case Rule::ContactPoint:
                    s = {-Contact({left_[i], top_[i], w, h}), int64_t{top_[i]} * width_ + left_[i]};
                    break;
            }
            if (!found || Better(s, score)) {
                score = s;
                at = {left_[i], top_[i], w, h};
                found = true;
            }
        }
        return found;
    }

    // Takes box (which Find gave) out of the free rectangles: each one it
    // cuts is replaced by what is left of it on each side, and those left
    // inside another are dropped. Only the new ones can be: an old one
    // inside a new one would have been inside the one that was cut. And a
    // new one can lie only inside an old one that ends where the box
    // begins: a part left of the box shares rows with the box, so an old
    // rectangle holding it and not the box ends at the box's left edge (and
    // likewise right, above and below). So the old ones are looked at once,
    // for those four edges, instead of once for every new one.
    void Place(const Box& box) {
        const int x0 = box.x, y0 = box.y, x1 = box.x + box.w, y1 = box.y + box.h;
        added_.clear();
        for (std::vector<Box>& side : touching_) side.clear();
        size_t kept = 0;
        const size_t count = left_.size();
        widest_ = tallest_ = 0;
        for (size_t i = 0; i < count; ++i) {
            const int fx0 = left_[i], fy0 = top_[i], fx1 = right_[i], fy1 = bottom_[i];
            if (fx0 >= x1 || x0 >= fx1 || fy0 >= y1 || y0 >= fy1) {
                left_[kept] = fx0, top_[kept] = fy0, right_[kept] = fx1, bottom_[kept] = fy1;
                ++kept;
                widest_ = std::max(widest_, fx1 - fx0);
                tallest_ = std::max(tallest_, fy1 - fy0);
                const Box f{fx0, fy0, fx1 - fx0, fy1 - fy0};
                if (fx1 == x0) touching_[0].push_back(f);
                if (fx0 == x1) touching_[1].push_back(f);
                if (fy1 == y0) touching_[2].push_back(f);
                if (fy0 == y1) touching_[3].push_back(f);
                continue;
            }
            if (x0 > fx0) added_.push_back({{fx0, fy0, x0 - fx0, fy1 - fy0}, 0});
            if (x1 < fx1) added_.push_back({{x1, fy0, fx1 - x1, fy1 - fy0}, 1});
            if (y0 > fy0) added_.push_back({{fx0, fy0, fx1 - fx0, y0 - fy0}, 2});
            if (y1 < fy1) added_.push_back({{fx0, y1, fx1 - fx0, fy1 - y1}, 3});
        }
        left_.resize(kept), top_.resize(kept), right_.resize(kept), bottom_.resize(kept);
        dropped_.assign(added_.size(), false);
        for (size_t a = 0; a < added_.size(); ++a) {
            const Box& part = added_[a].box;
            for (size_t b = 0; b < added_.size() && !dropped_[a]; ++b)
                if (b != a && !dropped_[b] && Inside(part, added_[b].box)) dropped_[a] = true;
            for (const Box& old : touching_[added_[a].side])
                if (!dropped_[a] && Inside(part, old)) dropped_[a] = true;
        }
        for (size_t a = 0; a < added_.size(); ++a)
            if (!dropped_[a]) Append(added_[a].box);
        used_.push_back(box);
    }

private:
    void Append(const Box& box) {
        widest_ = std::max(widest_, box.w);
        tallest_ = std::max(tallest_, box.h);
        left_.push_back(box.x);
        top_.push_back(box.y);
        right_.push_back(box.x + box.w);
        bottom_.push_back(box.y + box.h);
    }

    // The length of box's edges that touch the page's edges or a placed
    // rectangle: the contact point rule's measure.
    int64_t Contact(const Box& b) const {
        int64_t contact = 0;
        if (b.x == 0 || b.x + b.w == width_) contact += b.h;
        if (b.y == 0 || b.y + b.h == height_) contact += b.w;
        for (const Box& u : used_) {
            if (u.x == b.x + b.w || u.x + u.w == b.x) contact += Shared(b.y, b.y + b.h, u.y, u.y + u.h);
            if (u.y == b.y + b.h || u.y + u.h == b.y) contact += Shared(b.x, b.x + b.w, u.x, u.x + u.w);
        }
        return contact;
    }

    int width_, height_;
    int widest_, tallest_;  // of the free rectangles
    std::vector<int> left_, top_, right_, bottom_;
    std::vector<Box> used_;
    // Place's own, kept for their memory: the new parts with the side of
    // the box they lie on (left, right, above, below), the old rectangles
    // that end at each of the box's edges, and which parts are dropped.
    struct Part {
        Box box;
        int side;
    };
    std::vector<Part> added_;
    std::vector<Box> touching_[4];
    std::vector<bool> dropped_;
};

// The orders the items are taken in, each largest first by its measure,
// ties by the next measure and then by the items' own order.
enum class Order { Area, Perimeter, LongSide, Height, Width, Global };

// A way of filling a page: a rule over an order; Global takes at each step
// the item and place that score best among all items left.
struct Way {
    Rule rule;
    Order order;
};

// The items as the packer sees them: each grown by the spacing on its right
// and bottom, in a page less the spacing on its left and top, so that any
// two lie the spacing apart and all of them the spacing from the edges.
struct Grown {
    int w = 0, h = 0;
};

// One page filled one way: the items placed (indices into the grown items)
// and where, in the page less its left and top spacing.
struct Fill {
    std::vector<size_t> items;
    std::vector<Box> boxes;
    int64_t area = 0;  // of the grown items placed
    int right = 0;     // the extent they reach
    int bottom = 0;
};

void Add(Fill& fill, size_t item, const Box& box) {
    fill.items.push_back(item);
    fill.boxes.push_back(box);
    fill.area += int64_t{box.w} * box.h;
    fill.right = std::max(fill.right, box.x + box.w);
    fill.bottom = std::max(fill.bottom, box.y + box.h);
}

std::vector<size_t> Sorted(const std::vector<Grown>& grown, const std::vector<size_t>& items, Order order) {
    std::vector<size_t> sorted = items;
    const auto key = [&](size_t k) -> std::pair<int64_t, int64_t> {
        const Grown& g = grown[k];
        switch (order) {
            case Order::Area:
                return {int64_t{g.w} * g.h, std::max(g.w, g.h)};
            case Order::Perimeter:
                return {int64_t{g.w} + g.h, std::max(g.w, g.h)};
            case Order::LongSide:
                return {std::max(g.w, g.h), std::min(g.w, g.h)};
            case Order::Height:
                return {g.h, g.w};
            case Order::Width:
            case Order::Global:
                return {g.w, g.h};
        }
        return {0, 0};
    };
    std::stable_sort(sorted.begin(), sorted.end(), [&](size_t a, size_t b) { return key(a) > key(b); });
    return sorted;
}

Fill FillPage(const std::vector<Grown>& grown, const std::vector<size_t>& items, const Way& way, int width,
              int height) {
    Bin bin(width, height);
    Fill fill;
    if (way.order != Order::Global) {
        for (size_t k : Sorted(grown, items, way.order)) {
            Box at;
            Score score;
            if (bin.Find(grown[k].w, grown[k].h, way.rule, at, score)) {
                bin.Place(at);
                Add(fill, k, at);
            }
        }
        return fill;
    }
    std::vector<size_t> left = Sorted(grown, items, Order::Area);
    while (!left.empty()) {
        size_t best = left.size();
        Box bestAt;
        Score bestScore;
        for (size_t i = 0; i < left.size(); ++i) {
            Box at;
            Score score;
            if (bin.Find(grown[left[i]].w, grown[left[i]].h, way.rule, at, score) &&
                (best == left.size() || Better(score, bestScore))) {
                best = i;
                bestAt = at;
                bestScore = score;
            }
        }
        if (best == left.size()) break;
        bin.Place(bestAt);
        Add(fill, left[best], bestAt);
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(best));
    }
    return fill;
}

// The ways tried for a page of `count` items. Every rule over every order
// while that stays cheap; the contact point rule costs a look at every
// placed item for every place it scores, and the global orders a look at
// every item left for every item placed, so they are tried only for
// smaller sets (the figures are in bench/qdrtool/NOTES.md).
constexpr size_t CONTACT_POINT_MOST = 400;
constexpr size_t GLOBAL_MOST = 100;
constexpr size_t EVERY_ORDER_MOST = 1000;
// The last page tries a few ways at every width, with fewer widths beyond
// this many items, and then every way at the best few widths.
constexpr size_t EVERY_WIDTH_MOST = 300;
constexpr size_t BEST_WIDTHS = 3;

std::vector<Way> WaysFor(size_t count, PackRule only) {
    const Rule rules[] = {Rule::ShortSide, Rule::LongSide, Rule::Area, Rule::BottomLeft, Rule::ContactPoint};
    const PackRule named[] = {PackRule::ShortSide, PackRule::LongSide, PackRule::Area, PackRule::BottomLeft,
                              PackRule::ContactPoint};
    std::vector<Order> orders = {Order::Area, Order::Perimeter, Order::LongSide, Order::Height, Order::Width};
    if (count > EVERY_ORDER_MOST) orders = {Order::Area, Order::LongSide};
    if (count <= GLOBAL_MOST) orders.push_back(Order::Global);
    std::vector<Way> ways;
    for (size_t r = 0; r < 5; ++r) {
        if (only != PackRule::All && only != named[r]) continue;
        if (rules[r] == Rule::ContactPoint && only == PackRule::All && count > CONTACT_POINT_MOST) continue;
        for (Order order : orders) ways.push_back({rules[r], order});
    }
    return ways;
}

int PowerOfTwoWithin(int n) {
    int p = 1;
    while (p <= n / 2) p *= 2;
    return p;
}

int PowerOfTwoAtLeast(int n) {
    int p = 1;
    while (p < n) p *= 2;
    return p;
}

// Everything a run shares.
struct Packing {
    const std::vector<Grown>& grown;
    const PackSettings& settings;
    PackRule rule;
    int pageWidth;  // the largest page
    int pageHeight;
    PackResult& result;

    // The page of a fill: its size, powers of two when asked, and its items'
    // places.
    void Commit(const Fill& fill) {
        const int s = settings.spacing;
        const int page = static_cast<int>(result.pages.size());
        PackPage size{fill.right + s, fill.bottom + s};
        if (settings.powerOfTwo) size = {PowerOfTwoAtLeast(size.width), PowerOfTwoAtLeast(size.height)};
        result.pages.push_back(size);
        for (size_t i = 0; i < fill.items.size(); ++i)
            result.places[fill.items[i]] = {page, fill.boxes[i].x + s, fill.boxes[i].y + s};
    }

    // The best fill of a page of the inner size by every way: the first
    // that places every item, else the one that places the most area.
    Fill Best(const std::vector<size_t>& items, int width, int height, bool& all) const {
        Fill best;
        all = false;
        for (const Way& way : WaysFor(items.size(), rule)) {
            Fill fill = FillPage(grown, items, way, width, height);
            if (fill.items.size() == items.size()) {
                all = true;
                return fill;
            }
            if (fill.area > best.area) best = std::move(fill);
        }
        return best;
    }

    // The smallest page that holds all of items (the full page does).
    Fill Smallest(const std::vector<size_t>& items, Fill full) const {
        const int s = settings.spacing;
        int64_t area = 0;
        int widest = 1, tallest = 1;
        for (size_t k : items) {
            area += int64_t{grown[k].w} * grown[k].h;
            widest = std::max(widest, grown[k].w);
            tallest = std::max(tallest, grown[k].h);
        }
        const int innerWidth = pageWidth - s, innerHeight = pageHeight - s;
        if (settings.powerOfTwo) {
            // Every pair of powers of two that could hold the items, the
            // smallest first (the squarer of equal ones), until one does.
            struct Size {
                int w, h;
            };
            std::vector<Size> sizes;
            for (int w = 1; w <= pageWidth; w *= 2)
                for (int h = 1; h <= pageHeight; h *= 2)
                    if (w - s >= widest && h - s >= tallest && int64_t{w - s} * (h - s) >= area)
                        sizes.push_back({w, h});
            std::stable_sort(sizes.begin(), sizes.end(), [](const Size& a, const Size& b) {
                const int64_t areaA = int64_t{a.w} * a.h, areaB = int64_t{b.w} * b.h;
                if (areaA != areaB) return areaA < areaB;
                return std::abs(std::log2(a.w) - std::log2(a.h)) < std::abs(std::log2(b.w) - std::log2(b.h));
            });
            for (const Size& size : sizes) {
                bool all = false;
                Fill fill = Best(items, size.w - s, size.h - s, all);
                if (all) return fill;
            }
            return full;
        }
        // Pages of widths around the square that would hold the area, each
        // as tall as the items fill it: the smallest such page wins.
        std::vector<int> widths;
        const double side = std::sqrt(static_cast<double>(area));
        const bool many = items.size() > EVERY_WIDTH_MOST;
        for (int step = 0; step <= 24; step += many ? 3 : 1) {
            const int w = static_cast<int>(std::ceil(side * (0.55 + 0.05 * step)));
            widths.push_back(std::clamp(w, widest, innerWidth));
        }
        widths.push_back(widest);
        widths.push_back(innerWidth);
        std::sort(widths.begin(), widths.end());
        widths.erase(std::unique(widths.begin(), widths.end()), widths.end());
        // The smallest page wins, the squarer of equal ones.
        const auto measure = [s](const Fill& fill) {
            return std::pair<int64_t, int>{int64_t{fill.right + s} * (fill.bottom + s),
                                           std::max(fill.right, fill.bottom)};
        };
        Fill best = std::move(full);
        std::pair<int64_t, int> bestMeasure = measure(best);
        const auto tryWay = [&](int w, const Way& way) {
            Fill fill = FillPage(grown, items, way, w, innerHeight);
            if (fill.items.size() != items.size()) return std::numeric_limits<int64_t>::max();
            const std::pair<int64_t, int> m = measure(fill);
            if (m < bestMeasure) {
                bestMeasure = m;
                best = std::move(fill);
            }
            return m.first;
        };
        // Every width a few cheap ways first, then every way at the widths
        // that did best.
        const std::vector<Way> ways = WaysFor(items.size(), rule);
        std::vector<Way> first;
        for (const Way& way : ways)
            if (way.order != Order::Global && (way.rule == Rule::BottomLeft || way.rule == Rule::ShortSide))
                first.push_back(way);
        if (first.empty()) first.push_back(ways.front());
        std::vector<std::pair<int64_t, int>> tried;
        for (int w : widths) {
            if (int64_t{w} * innerHeight < area) continue;
            int64_t smallest = std::numeric_limits<int64_t>::max();
            for (const Way& way : first) smallest = std::min(smallest, tryWay(w, way));
            tried.push_back({smallest, w});
        }
        std::stable_sort(tried.begin(), tried.end());
        for (size_t k = 0; k < tried.size() && k < BEST_WIDTHS; ++k)
            for (const Way& way : ways)
                if (std::find_if(first.begin(), first.end(), [&](const Way& f) {
                        return f.rule == way.rule && f.order == way.order;
                    }) == first.end())
                    tryWay(tried[k].second, way);
        return best;
    }
};

}  // namespace

int PackableWidth(const PackSettings& settings) {
    return (settings.powerOfTwo ? PowerOfTwoWithin(settings.maxWidth) : settings.maxWidth) - 2 * settings.spacing;
}

int PackableHeight(const PackSettings& settings) {
    return (settings.powerOfTwo ? PowerOfTwoWithin(settings.maxHeight) : settings.maxHeight) - 2 * settings.spacing;
}

PackResult PackRectanglesWith(const std::vector<PackItem>& items, const PackSettings& settings, PackRule rule) {
    PackResult result;
    result.places.assign(items.size(), PackPlace{});
    const int pageWidth = settings.powerOfTwo ? PowerOfTwoWithin(settings.maxWidth) : settings.maxWidth;
    const int pageHeight = settings.powerOfTwo ? PowerOfTwoWithin(settings.maxHeight) : settings.maxHeight;
    std::vector<Grown> grown(items.size());
    std::vector<size_t> left;
    for (size_t k = 0; k < items.size(); ++k) {
        const PackItem& item = items[k];
        if (item.width < 1 || item.height < 1 || item.width > PackableWidth(settings) ||
            item.height > PackableHeight(settings))
            continue;
        grown[k] = {item.width + settings.spacing, item.height + settings.spacing};
        left.push_back(k);
    }
    Packing packing{grown, settings, rule, pageWidth, pageHeight, result};
    const int innerWidth = pageWidth - settings.spacing, innerHeight = pageHeight - settings.spacing;
    while (!left.empty()) {
        bool all = false;
        Fill fill = packing.Best(left, innerWidth, innerHeight, all);
        if (all) {
            packing.Commit(packing.Smallest(left, std::move(fill)));
            break;
        }
        packing.Commit(fill);
        std::vector<bool> placed(items.size(), false);
        for (size_t k : fill.items) placed[k] = true;
        left.erase(std::remove_if(left.begin(), left.end(), [&](size_t k) { return placed[k]; }), left.end());
    }
    return result;
}

PackResult PackRectangles(const std::vector<PackItem>& items, const PackSettings& settings) {
    return PackRectanglesWith(items, settings, PackRule::All);
}
