// shaded_faces.cpp -- the faces of a frame drawn back to front as exact
// parallelograms, each pixel written once per face that covers it.
//
// Why this is exact. Every face is the image of a unit square: a
// parallelogram whose corners are whole subpixels. A pixel centre P lies in
// it when both of its coordinates in the parallelogram's edges, s = (P - V0)
// x e2 and t = e1 x (P - V0), lie strictly between 0 and e1 x e2; with the
// tie rule, P stands for P + (eps, eps^2), so a value that is exactly 0 (or
// exactly the area) decides by the sign of its change in x, then in y. All of
// it is integer arithmetic, so a tie is a tie and goes the same way each time.
//
// Why back to front is right. The cells are drawn with each axis running from
// far to near (i and j as the view's horizontal direction says, heights
// upwards), later faces over earlier ones. A cube can hide another only if
// the other lies no nearer along any axis, and such a cube comes first in
// that order; the seen faces of one cube never overlap.
//
// Why it is fast. A face is drawn through a window of pixels whose size is
// fixed for its direction in a frame (the most pixel centres its
// parallelogram can span across and down), so the loops run alike for every
// face of a direction, and every pixel of the window is written without a
// branch: the face's value where its centre lies inside, its own old value
// elsewhere. From pixel to pixel s and t change by whole multiples of
// SUBPIXELS, so their remainder by SUBPIXELS is the same over the window and
// the test needs only their whole parts: small numbers, tested in 32 bits,
// which the compiler does several pixels at a time. A face cut by the
// frame's edges takes the same tests one pixel at a time.
//
// Depths. The depth of a face's plane at pixel (X, Y), to the nearest step,
// is floor(M / D) for M = mX X + mY Y + mK k + m0, exactly linear in the
// pixel and in the index k of the plane among its parallel planes (a top's
// height, a side's border), all whole numbers. So it is the sum of three
// quotients, kept with their remainders in tables over the frame's columns,
// its rows and the planes, each stepped once a frame; a pixel adds them and
// carries the remainders. The tables are 64-bit; only their steps are found
// with 128-bit divisions, a few a frame.
#include "sprites/shaded_faces.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <vector>

namespace {

// 128-bit integers for the depth's exact fractions (GCC's, without the
// pedantic warning).
__extension__ typedef __int128 Wide;

constexpr int64_t HALF_PIXEL = SUBPIXELS / 2;

// Whole pixels above a subpixel value: C++20's right shift of a negative
// number rounds down.
constexpr int SUBPIXEL_BITS = 16;
static_assert(SUBPIXELS == int64_t{1} << SUBPIXEL_BITS);
int64_t CeilPixels(int64_t a) { return -((-a) >> SUBPIXEL_BITS); }

// The pixels of a window's row are written LANES at a time. A face spans at
// most 2N pixels across (a top at 45 degrees) and a subpixel or two of the
// coefficients' rounding: 33 pixels at N = 16, in 9 chunks.
constexpr int LANES = 4;
constexpr int MAX_ACROSS = 36;

// The bounds of the 32-bit tests. An edge of a face spans one voxel along
// i, j or up: below 2^21 subpixels either way (sqrt(2) * 16 * SUBPIXELS). So
// a window is at most 36 pixels each way, and over it the whole parts of s
// and t stay below 2^29 and those of the area below 2^27.
static_assert(MAX_VOXEL_SIZE <= 16 && SUBPIXELS == 65536);

// One face direction's parallelogram at one camera, less its position, and
// its window in one frame.
struct FaceShape {
    int64_t e1x, e1y, e2x, e2y;  // the edges, e1 x e2 > 0
    int64_t area;                // e1 x e2
    // 1 where a value of exactly 0 counts as inside, for s > 0, area - s > 0,
    // t > 0, area - t > 0 in that order.
    int64_t tie[4];
    int64_t minX, minY;  // the corners' least offsets from V0
    // V0 from the cube's corner (u, v, w) = (2i - baseX, 2j - baseY, 2h), in
    // half voxels.
    int du, dv, dw;
    // Its planes: 0 the tops, k their height; 1 the sides across i, k their
    // border i + du / 2; 2 across j, k = j + dv / 2.
    int axis;
    // The window: rows down, and columns across that can be covered, which
    // chunks of LANES pixels hold.
    int rows, columns, chunks;
    // x0 + left and y0 + top, for V0 at (x0, y0) subpixels from the pivot, is
    // the window's extent in subpixels from the frame's top left corner, less
    // half a pixel: its ceiling in pixels is the window's first column (row).
    int64_t left, top;
    // The fast path's reach: a window at column <= lastColumn and row <=
    // lastRow (and neither negative) lies in the frame whole.
    int64_t lastColumn, lastRow;
    // s and t from pixel to pixel across and down, in whole parts, and from
    // a window's left column to its column x.
    int32_t sAcross, tAcross, sDown, tDown;
    int32_t sAt[MAX_ACROSS], tAt[MAX_ACROSS];
};

FaceShape MakeShape(const ShadedCamera& camera, FaceDirection direction, const FrameGeometry& g) {
    const int64_t ux = 2 * camera.xu, uy = 2 * camera.yu;  // one voxel along i
    const int64_t vx = 2 * camera.xv, vy = 2 * camera.yv;  // along j
    const int64_t wx = 0, wy = 2 * camera.yw;              // up
    FaceShape shape{};
    const auto edges = [&shape](int64_t e1x, int64_t e1y, int64_t e2x, int64_t e2y, int du, int dv, int dw, int axis) {
        shape.e1x = e1x, shape.e1y = e1y, shape.e2x = e2x, shape.e2y = e2y;
        shape.du = du, shape.dv = dv, shape.dw = dw;
        shape.axis = axis;
    };
    switch (direction) {
        case FaceDirection::Top:
            edges(ux, uy, vx, vy, 0, 0, 2, 0);
            break;
        case FaceDirection::PlusI:
            edges(vx, vy, wx, wy, 2, 0, 0, 1);
            break;
        case FaceDirection::MinusI:
            edges(vx, vy, wx, wy, 0, 0, 0, 1);
            break;
        case FaceDirection::PlusJ:
            edges(ux, uy, wx, wy, 0, 2, 0, 2);
            break;
        case FaceDirection::MinusJ:
            edges(ux, uy, wx, wy, 0, 0, 0, 2);
            break;
    }
    shape.area = shape.e1x * shape.e2y - shape.e1y * shape.e2x;
    if (shape.area < 0) {
        std::swap(shape.e1x, shape.e2x);
        std::swap(shape.e1y, shape.e2y);
        shape.area = -shape.area;
    }
    // s + eps * e2y - eps^2 * e2x; t - eps * e1y + eps^2 * e1x.
    const auto rises = [](int64_t first, int64_t second) { return first > 0 || (first == 0 && second > 0); };
    shape.tie[0] = rises(shape.e2y, -shape.e2x);
    shape.tie[1] = rises(-shape.e2y, shape.e2x);
    shape.tie[2] = rises(-shape.e1y, shape.e1x);
    shape.tie[3] = rises(shape.e1y, -shape.e1x);
    const int64_t xs[4] = {0, shape.e1x, shape.e2x, shape.e1x + shape.e2x};
    const int64_t ys[4] = {0, shape.e1y, shape.e2y, shape.e1y + shape.e2y};
    shape.minX = *std::min_element(xs, xs + 4);
    shape.minY = *std::min_element(ys, ys + 4);
    // A centre at the least x of the corners may lie inside, nudged right,
    // but none at the greatest (nudged beyond it), and the same down: a face
    // covers centres of [minX, maxX) x [minY, maxY) alone, at most
    // ceil(n / SUBPIXELS) of them along a span of n subpixels.
    shape.columns = static_cast<int>(CeilPixels(*std::max_element(xs, xs + 4) - shape.minX));
    shape.rows = static_cast<int>(CeilPixels(*std::max_element(ys, ys + 4) - shape.minY));
    shape.chunks = (shape.columns + LANES - 1) / LANES;
    // Pixel c's centre is (c - pivotX) * SUBPIXELS + HALF_PIXEL.
    shape.left = camera.xu * shape.du + camera.xv * shape.dv + shape.minX - HALF_PIXEL + g.pivotX * SUBPIXELS;
    shape.top = camera.yu * shape.du + camera.yv * shape.dv + camera.yw * shape.dw + shape.minY - HALF_PIXEL +
                g.pivotY * SUBPIXELS;
    shape.lastColumn = g.width - int64_t{shape.chunks} * LANES;
    shape.lastRow = g.height - int64_t{shape.rows};
    shape.sAcross = static_cast<int32_t>(shape.e2y);
    shape.sDown = static_cast<int32_t>(-shape.e2x);
    shape.tAcross = static_cast<int32_t>(-shape.e1y);
    shape.tDown = static_cast<int32_t>(shape.e1x);
    assert(shape.chunks * LANES <= MAX_ACROSS);
    for (int x = 0; x < MAX_ACROSS; ++x) {
        shape.sAt[x] = x * shape.sAcross;
        shape.tAt[x] = x * shape.tAcross;
    }
    return shape;
}

// A face placed in the frame: its window's top left pixel, and the tests
// there. Inside means 0 <= s <= sRange and 0 <= t <= tRange, where s and t
// count the whole SUBPIXELS steps of the edge coordinates from the least
// inside; from pixel to pixel they change by the shape's sAcross, sDown,
// tAcross and tDown.
struct Window {
    int64_t column, row;
    int32_t s, t;
    int32_t sRange, tRange;
};

// With s(x) = value + SUBPIXELS * m(x) over a window, low < s(x) < high
// holds exactly when 0 <= start + m(x) <= range: m(x) > (low - value) /
// SUBPIXELS and m(x) < (high - value) / SUBPIXELS, for whole numbers m.
inline void SplitTest(int64_t value, int64_t low, int64_t high, int32_t& start, int32_t& range) {
    const int64_t first = ((low - value) >> SUBPIXEL_BITS) + 1;  // the least m(x) inside
    const int64_t last = (high - 1 - value) >> SUBPIXEL_BITS;    // the greatest
    start = static_cast<int32_t>(-first);
    range = static_cast<int32_t>(last - first);
}

// The window of the parallelogram whose V0 lies at x0 + left, y0 + top (see
// FaceShape).
[[gnu::always_inline]] inline Window PlaceWindow(const FaceShape& shape, int64_t x, int64_t y) {
    Window w;
    w.column = CeilPixels(x);
    w.row = CeilPixels(y);
    // The window's first centre from V0: minX, minY and the way to the next
    // whole pixel.
    const int64_t px = shape.minX + ((-x) & (SUBPIXELS - 1));
    const int64_t py = shape.minY + ((-y) & (SUBPIXELS - 1));
    // s > 0 with ties in is s > -tie, for whole numbers s.
    SplitTest(px * shape.e2y - py * shape.e2x, -shape.tie[0], shape.area + shape.tie[1], w.s, w.sRange);
    SplitTest(shape.e1x * py - shape.e1y * px, -shape.tie[2], shape.area + shape.tie[3], w.t, w.tRange);
    return w;
}

// A quotient and its remainder, 0 <= r < the divisor.
struct Quotient {
    int64_t q = 0, r = 0;
};

Quotient Divide(Wide n, int64_t d) {
    Wide q = n / d, r = n % d;
    if (r < 0) r += d, q -= 1;
    return {static_cast<int64_t>(q), static_cast<int64_t>(r)};
}

void Step(Quotient& a, const Quotient& step, int64_t d) {
    a.q += step.q;
    a.r += step.r;
    if (a.r >= d) a.r -= d, ++a.q;
}

// The depths of one orientation of planes (the tops, the sides across i, or
// across j): floor(M / divisor) at column X, row Y of plane k is
// columns[X] + rows[Y] + planes[k], the remainders carried.
struct DepthAxis {
    int64_t divisor = 1;
    std::vector<int64_t> columnQ, columnR;  // the columns' parts, apart
    std::vector<Quotient> rows, planes;
};

// A face's plane depth numerator n = cx x + cy y + ck k + cc, for the point
// (x, y) in subpixels from the pivot, over det: the depth in steps is n /
// (det * DEPTH_FRACTION).
struct PlaneDepth {
    Wide cx, cy, ck, cc, det;
};

// The plane through the face's points solved for the screen point (x, y):
// for a top at w = 2k + 2, the floor position (u, v); for a side at u = 2k -
// baseX (or v = 2k - baseY), the position along it and up.
PlaneDepth MakePlaneDepth(const ShadedCamera& k, const DepthPlane& p, int axis, int baseX, int baseY) {
    const Wide xu = k.xu, xv = k.xv, yu = k.yu, yv = k.yv, yw = k.yw;
    PlaneDepth d{};
    if (axis == 0) {
        // u = (x yv - xv (y - yw w)) / det, v = (xu (y - yw w) - yu x) / det.
        d.det = xu * yv - xv * yu;
        d.cx = p.du * yv - p.dv * yu;
        d.cy = p.dv * xu - p.du * xv;
        const Wide perW = p.du * xv * yw - p.dv * xu * yw + p.dw * d.det;
        d.ck = 2 * perW;
        d.cc = 2 * perW + p.d0 * d.det;
    } else if (axis == 1) {
        // v = (x - xu u) yw / det, w = (xv (y - yu u) - yv (x - xu u)) / det.
        d.det = xv * yw;
        d.cx = p.dv * yw - p.dw * yv;
        d.cy = p.dw * xv;
        const Wide perU = -p.dv * xu * yw - p.dw * xv * yu + p.dw * yv * xu + p.du * d.det;
        d.ck = 2 * perU;
        d.cc = -baseX * perU + p.d0 * d.det;
    } else {
        // u = (x - xv v) yw / det, w = (xu (y - yv v) - yu (x - xv v)) / det.
        d.det = xu * yw;
        d.cx = p.du * yw - p.dw * yu;
        d.cy = p.dw * xu;
        const Wide perV = -p.du * xv * yw - p.dw * xu * yv + p.dw * yu * xv + p.dv * d.det;
        d.ck = 2 * perV;
        d.cc = -baseY * perV + p.d0 * d.det;
    }
    return d;
}

// To the nearest step, halves up: floor((2n + dF) / 2dF) for d = |det|, n of
// det's sign, F = DEPTH_FRACTION.
DepthAxis MakeDepthAxis(const PlaneDepth& plane, const FrameGeometry& g, int planes) {
    const Wide sign = plane.det < 0 ? -1 : 1, det = plane.det * sign;
    DepthAxis axis;
    axis.divisor = static_cast<int64_t>(2 * det * DEPTH_FRACTION);
    const Wide mx = 2 * sign * plane.cx * SUBPIXELS, my = 2 * sign * plane.cy * SUBPIXELS;
    const Wide m0 = 2 * sign *
                        (plane.cx * (HALF_PIXEL - Wide(g.pivotX) * SUBPIXELS) +
                         plane.cy * (HALF_PIXEL - Wide(g.pivotY) * SUBPIXELS) + plane.cc) +
                    det * DEPTH_FRACTION;
    const auto fill = [&](std::vector<Quotient>& table, int count, Quotient first, Wide step) {
        const Quotient by = Divide(step, axis.divisor);
        table.resize(static_cast<size_t>(std::max(count, 0)));
        for (Quotient& entry : table) {
            entry = first;
            Step(first, by, axis.divisor);
        }
    };
    std::vector<Quotient> columns;
    fill(columns, g.width, Quotient{}, mx);
    for (const Quotient& column : columns) {
        axis.columnQ.push_back(column.q);
        axis.columnR.push_back(column.r);
    }
    fill(axis.rows, g.height, Quotient{}, my);
    fill(axis.planes, planes, Divide(m0, axis.divisor), 2 * sign * plane.ck);
    return axis;
}

uint32_t Word(uint8_t red, uint8_t green, uint8_t blue) {
    const uint8_t bytes[4] = {red, green, blue, 255};
    uint32_t word;
    std::memcpy(&word, bytes, 4);
    return word;
}

// Everything one frame's faces are drawn with but the layers.
struct Painter {
    ShadedCamera camera;
    FaceShape shapes[FACE_DIRECTIONS];
    uint8_t seen = 0;                       // bit d: faces of direction d face the viewer
    uint32_t shades[FACE_DIRECTIONS][256];  // RGBA words, for the scene's entries
    uint32_t normals[FACE_DIRECTIONS];      // RGBA words
    const DepthAxis* depths = nullptr;      // tops, sides across i, across j
};

// The layers, with the frame's size. Passed by value, so that the compiler
// keeps them in registers: every store to the layers' bytes might otherwise
// change anything held in memory.
struct Layers {
    uint8_t* colours;
    uint8_t* normals;
    uint16_t* depths;
    int64_t width, height;
};

// One face's value in a pixel's word: the face's where the pixel is inside,
// the old one elsewhere.
inline uint32_t Blend(uint32_t old, uint32_t face, uint32_t keep) { return (old & keep) | (face & ~keep); }

// All ones where the tests fail, 0 where the pixel is inside: both of s and
// sRange - s (and of t) are not negative exactly when no sign bit is set.
inline uint32_t Outside(int32_t s, int32_t sRange, int32_t t, int32_t tRange) {
    return static_cast<uint32_t>((s | (sRange - s) | t | (tRange - t)) >> 31);
}

inline void BlendWord(uint8_t* at, uint32_t face, uint32_t keep) {
    uint32_t old;
    std::memcpy(&old, at, 4);
    const uint32_t now = Blend(old, face, keep);
    std::memcpy(at, &now, 4);
}

// One face's values in the layers.
struct FacePixels {
    uint32_t colour, normal;
    const DepthAxis* axis;  // the tables of its planes' depths
    const Quotient* plane;  // its plane's part of them
};

// The colours (and normals) of row y of a face's window, pixels [first, end)
// across (offsets from its left column, all in the frame), one at a time.
template <bool NORMALS>
inline void PaintPixels(const Layers& layers, const FacePixels& face, const FaceShape& shape, const Window& w, int y,
                        int first, int end) {
    const size_t at = static_cast<size_t>((w.row + y) * layers.width + w.column + first);
    uint8_t* const colours = layers.colours + 4 * at;
    uint8_t* const normals = NORMALS ? layers.normals + 4 * at : nullptr;
    const int32_t sAcross = shape.sAcross, tAcross = shape.tAcross, sRange = w.sRange, tRange = w.tRange;
    const int32_t s = w.s + y * shape.sDown + first * sAcross, t = w.t + y * shape.tDown + first * tAcross;
    const uint32_t colour = face.colour, normal = face.normal;
    for (int x = 0; x < end - first; ++x) {
        const uint32_t keep = Outside(s + x * sAcross, sRange, t + x * tAcross, tRange);
        BlendWord(colours + 4 * x, colour, keep);
        if constexpr (NORMALS) BlendWord(normals + 4 * x, normal, keep);
    }
}

// Pixels [0, across) of a row of a window, at s = sRow + sAt[x] and t =
// tRow + tAt[x]. Nothing the row writes is read through another pointer, so
// the compiler may take LANES pixels a step.
template <bool NORMALS>
inline void BlendRow(uint8_t* __restrict colours, uint8_t* __restrict normals, const int32_t* __restrict sAt,
                     const int32_t* __restrict tAt, int across, int32_t sRow, int32_t sRange, int32_t tRow,
                     int32_t tRange, uint32_t colour, uint32_t normal) {
    for (int x = 0; x < across; ++x) {
        const uint32_t keep = Outside(sRow + sAt[x], sRange, tRow + tAt[x], tRange);
        BlendWord(colours + 4 * x, colour, keep);
        if constexpr (NORMALS) BlendWord(normals + 4 * x, normal, keep);
    }
}

// The LANES pixels of every row of a window one chunk wide: their s and t
// kept from row to row.
template <bool NORMALS>
inline void BlendChunkColumn(uint8_t* __restrict colours, uint8_t* __restrict normals, size_t stride, int rows,
                             const int32_t* __restrict sAt, const int32_t* __restrict tAt, int32_t s0, int32_t t0,
                             int32_t sDown, int32_t tDown, int32_t sRange, int32_t tRange, uint32_t colour,
                             uint32_t normal) {
    int32_t s[LANES], t[LANES];
    for (int k = 0; k < LANES; ++k) {
        s[k] = s0 + sAt[k];
        t[k] = t0 + tAt[k];
    }
    for (int y = 0; y < rows; ++y) {
        for (int k = 0; k < LANES; ++k) {
            const uint32_t keep = Outside(s[k], sRange, t[k], tRange);
            BlendWord(colours + 4 * k, colour, keep);
            if constexpr (NORMALS) BlendWord(normals + 4 * k, normal, keep);
            s[k] += sDown;
            t[k] += tDown;
        }
        colours += stride;
        if constexpr (NORMALS) normals += stride;
    }
}

// The colours (and normals) of a window that lies in the frame whole: the
// same loops for every face of its direction, LANES pixels at a time.
template <bool NORMALS>
[[gnu::always_inline]] inline void PaintWindow(const Layers& layers, const FacePixels& face, const FaceShape& shape,
                                               const Window& w) {
    const int across = shape.chunks * LANES, rows = shape.rows;
    const size_t stride = 4 * static_cast<size_t>(layers.width);
    const size_t at = static_cast<size_t>(w.row * layers.width + w.column);
    uint8_t* colours = layers.colours + 4 * at;
    uint8_t* normals = NORMALS ? layers.normals + 4 * at : nullptr;
    const int32_t sDown = shape.sDown, tDown = shape.tDown, sRange = w.sRange, tRange = w.tRange;
    if (across == LANES) {
        BlendChunkColumn<NORMALS>(colours, normals, stride, rows, shape.sAt, shape.tAt, w.s, w.t, sDown, tDown, sRange,
                                  tRange, face.colour, face.normal);
        return;
    }
    int32_t sRow = w.s, tRow = w.t;
    for (int y = 0; y < rows; ++y) {
        BlendRow<NORMALS>(colours, normals, shape.sAt, shape.tAt, across, sRow, sRange, tRow, tRange, face.colour,
                          face.normal);
        sRow += sDown;
        tRow += tDown;
        colours += stride;
        if constexpr (NORMALS) normals += stride;
    }
}

// The depths of pixels [0, count) of a row: the column parts from
// columnQ[0], columnR[0], the row's and plane's parts in base.
inline void BlendDepthRow(uint16_t* __restrict depths, const int64_t* __restrict columnQ,
                          const int64_t* __restrict columnR, int count, Quotient base, int64_t divisor, int32_t s,
                          int32_t sAcross, int32_t sRange, int32_t t, int32_t tAcross, int32_t tRange) {
    for (int x = 0; x < count; ++x) {
        const bool inside = Outside(s + x * sAcross, sRange, t + x * tAcross, tRange) == 0;
        const int64_t steps = columnQ[x] + base.q + (columnR[x] + base.r >= divisor);
        const uint16_t depth = static_cast<uint16_t>(std::clamp<int64_t>(steps, 0, DEPTH_NOTHING - 1));
        depths[x] = inside ? depth : depths[x];
    }
}

// The depths of rows [top, bottom) of a face's window, pixels [first, end)
// across, all in the frame.
inline void PaintDepths(const Layers& layers, const FacePixels& face, const FaceShape& shape, const Window& w, int top,
                        int bottom, int first, int end) {
    const DepthAxis& axis = *face.axis;
    const int64_t column = w.column + first;
    for (int y = top; y < bottom; ++y) {
        const int64_t row = w.row + y;
        // The row's and the plane's parts, their remainder below the divisor.
        Quotient base = axis.rows[static_cast<size_t>(row)];
        Step(base, *face.plane, axis.divisor);
        BlendDepthRow(layers.depths + row * layers.width + column, axis.columnQ.data() + column,
                      axis.columnR.data() + column, end - first, base, axis.divisor,
                      w.s + y * shape.sDown + first * shape.sAcross, shape.sAcross, w.sRange,
                      w.t + y * shape.tDown + first * shape.tAcross, shape.tAcross, w.tRange);
    }
}

template <bool NORMALS, bool DEPTHS>
[[gnu::always_inline]] inline void PaintFace(const Layers& layers, const FaceShape& shape, const Window& w,
                                             const FacePixels& face) {
    if (w.column >= 0 && w.row >= 0 && w.column <= shape.lastColumn && w.row <= shape.lastRow) {
        PaintWindow<NORMALS>(layers, face, shape, w);
        if constexpr (DEPTHS) PaintDepths(layers, face, shape, w, 0, shape.rows, 0, shape.columns);
        return;
    }
    // Cut by the frame's edges: the window's pixels in the frame.
    const int first = static_cast<int>(std::max<int64_t>(0, -w.column));
    const int end = static_cast<int>(std::min<int64_t>(shape.columns, layers.width - w.column));
    const int top = static_cast<int>(std::max<int64_t>(0, -w.row));
    const int bottom = static_cast<int>(std::min<int64_t>(shape.rows, layers.height - w.row));
    if (first >= end) return;
    for (int y = top; y < bottom; ++y) PaintPixels<NORMALS>(layers, face, shape, w, y, first, end);
    if constexpr (DEPTHS) PaintDepths(layers, face, shape, w, top, bottom, first, end);
}

// Far to near (see above), every seen face of every surface voxel.
template <bool NORMALS, bool DEPTHS>
void PaintScene(const Painter& p, const ShadedScene& scene, const Layers layers) {
    // Locals, for the reason Layers gives.
    const int64_t xu = p.camera.xu, xv = p.camera.xv, yu = p.camera.yu, yv = p.camera.yv, yw = p.camera.yw;
    const int baseX = scene.baseX, baseY = scene.baseY;
    const uint32_t* const columnStart = scene.columnStart.data();
    const ShadedScene::SurfaceVoxel* const voxels = scene.voxels.data();
    const unsigned seen = p.seen;
    const bool iUp = xv <= 0;
    const bool jUp = xu >= 0;
    for (int a = 0; a < baseX; ++a) {
        const int i = iUp ? a : baseX - 1 - a;
        for (int b = 0; b < baseY; ++b) {
            const int j = jUp ? b : baseY - 1 - b;
            const int c = i * MAX_BASE + j;
            // The cube's corner (u, v, 0) on the screen.
            const int64_t u = 2 * i - baseX, v = 2 * j - baseY;
            const int64_t x = xu * u + xv * v, y = yu * u + yv * v;
            for (uint32_t k = columnStart[c], end = columnStart[c + 1]; k < end; ++k) {
                const ShadedScene::SurfaceVoxel voxel = voxels[k];
                const int64_t yh = y + yw * 2 * voxel.height;
                for (unsigned faces = voxel.faces & seen; faces != 0; faces &= faces - 1) {
                    const int d = __builtin_ctz(faces);
                    const FaceShape& shape = p.shapes[d];
                    const Window window = PlaceWindow(shape, x + shape.left, yh + shape.top);
                    FacePixels face{};
                    face.colour = p.shades[d][voxel.entry];
                    if constexpr (NORMALS) face.normal = p.normals[d];
                    if constexpr (DEPTHS) {
                        const int plane = shape.axis == 0   ? voxel.height
                                          : shape.axis == 1 ? i + shape.du / 2
                                                            : j + shape.dv / 2;
                        face.axis = &p.depths[shape.axis];
                        face.plane = &face.axis->planes[static_cast<size_t>(plane)];
                    }
                    PaintFace<NORMALS, DEPTHS>(layers, shape, window, face);
                }
            }
        }
    }
}

}  // namespace

void DrawSceneFaces(const ShadedScene& scene, const ShadedCamera& camera, const FrameGeometry& geometry,
                    const std::array<Rgb8, 256>& palette, const FaceLayers& layers) {
    if (scene.baseX == 0 || geometry.width <= 0 || geometry.height <= 0) return;
    Painter p{};
    p.camera = camera;
    for (int d = 0; d < FACE_DIRECTIONS; ++d) {
        const FaceDirection direction = static_cast<FaceDirection>(d);
        p.shapes[d] = MakeShape(camera, direction, geometry);
        if (!FaceSeen(camera, direction)) continue;
        p.seen |= static_cast<uint8_t>(1 << d);
        const double factor = ShadeFactor(camera, direction);
        for (uint8_t e : scene.entries)
            p.shades[d][e] = Word(ShadeChannel(palette[e].red, factor), ShadeChannel(palette[e].green, factor),
                                  ShadeChannel(palette[e].blue, factor));
        const NormalRgb n = FaceNormalRgb(camera, direction);
        p.normals[d] = Word(n.red, n.green, n.blue);
    }
    DepthAxis depths[3];
    if (layers.depths) {
        const DepthPlane plane = MakeDepthPlane(camera, scene.baseX, scene.baseY);
        const int planes[3] = {HEIGHT_COUNT, scene.baseX + 1, scene.baseY + 1};
        for (int axis = 0; axis < 3; ++axis) {
            // Sides seen edge-on (their plane solves to nothing) are never drawn.
            const PlaneDepth depth = MakePlaneDepth(camera, plane, axis, scene.baseX, scene.baseY);
            if (depth.det != 0) depths[axis] = MakeDepthAxis(depth, geometry, planes[axis]);
        }
        p.depths = depths;
    }
    const Layers target{layers.colours, layers.normals, layers.depths, geometry.width, geometry.height};
    if (layers.normals && layers.depths)
        PaintScene<true, true>(p, scene, target);
    else if (layers.normals)
        PaintScene<true, false>(p, scene, target);
    else if (layers.depths)
        PaintScene<false, true>(p, scene, target);
    else
        PaintScene<false, false>(p, scene, target);
}
