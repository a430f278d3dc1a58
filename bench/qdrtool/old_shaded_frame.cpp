// old_shaded_frame.cpp -- the old two-pass shaded renderer, as it was: faces
// labelled back to front as exact parallelograms (RenderFaceFrame), then the
// colours, normals and depths of the labels (a 128-bit solve per pixel).
#include "bench/qdrtool/old_shaded_frame.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>

namespace old_shaded {

// The old frame of faces: for each pixel, row by row, a FaceCode or 0.
struct FaceFrame {
    ShadedCamera camera;
    FrameGeometry geometry;
    int baseX = 0;
    int baseY = 0;
    // RenderFaceFrame paints back to front and a later face overwrites an earlier one, so the
    // nearest face's code remains.
    std::vector<uint32_t> faces;
    uint32_t At(int x, int y) const { return faces[static_cast<size_t>(y) * geometry.width + x]; }
};

struct RgbaFrame {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

// The low three bits hold direction + 1, so no face has code 0, which is left for a pixel without
// a face. Above them stands the voxel's number, (i * MAX_BASE + j) * HEIGHT_COUNT + height. Voxel
// (0, 0) at height 2 with direction 1 gives (2 << 3) + 1 + 1 = 18.
inline uint32_t FaceCode(int i, int j, int height, FaceDirection direction) {
    return ((static_cast<uint32_t>(i * MAX_BASE + j) * HEIGHT_COUNT + height) << 3) + static_cast<uint32_t>(direction) +
           1;
}
// Undoes FaceCode's low bits. The code must not be 0, which would wrap round below the first
// direction, so callers test for 0 first.
inline FaceDirection CodeDirection(uint32_t code) { return static_cast<FaceDirection>((code & 7) - 1); }
inline int CodeHeight(uint32_t code) { return static_cast<int>((code >> 3) % HEIGHT_COUNT); }
// Row is j and column is i, the voxel's place in the object; neither is a pixel's row or column.
inline int CodeRow(uint32_t code) { return static_cast<int>((code >> 3) / HEIGHT_COUNT % MAX_BASE); }
inline int CodeColumn(uint32_t code) { return static_cast<int>((code >> 3) / HEIGHT_COUNT / MAX_BASE); }

namespace {

constexpr int64_t HALF_PIXEL = SUBPIXELS / 2;

// Floors are stored downwards from GROUND_FLOOR, so a greater height is a smaller index. Only the
// low byte decides: a cell with nothing but higher bits set counts as empty.
bool Filled(const ObjectModel& object, int i, int j, int height) {
    return (object.cells[i][j][GROUND_FLOOR - height] & 0xFF) != 0;
}

// Whole pixels below and above a subpixel value: C++20's right shift of a
// negative number rounds down.
constexpr int SUBPIXEL_BITS = 16;
// The shifts below divide by SUBPIXELS only while it is exactly 2^16.
static_assert(SUBPIXELS == int64_t{1} << SUBPIXEL_BITS);
int64_t FloorPixels(int64_t a) { return a >> SUBPIXEL_BITS; }
// The ceiling is the negated floor of the negated value: 1 gives 1, 65536 gives 1 and -1 gives 0.
int64_t CeilPixels(int64_t a) { return -((-a) >> SUBPIXEL_BITS); }

// One face direction's parallelogram at one camera, less its position.
struct FaceShape {
    int64_t e1x, e1y, e2x, e2y;  // the edges, e1 x e2 > 0
    int64_t area;                // e1 x e2
    // 1 where a value of exactly 0 counts as inside, for s > 0, area - s > 0,
    // t > 0, area - t > 0 in that order.
    int64_t tie[4];
    int64_t minX, maxX, minY, maxY;  // the corners' extent from V0
    // V0 from the cube's corner (u, v, w) = (2i - baseX, 2j - baseY, 2h), in
    // half voxels.
    int du, dv, dw;
};

// Works out whatever does not depend on the voxel, so that one shape per direction serves the
// whole frame and DrawFace needs only V0. The camera's factors are per half voxel, hence the
// doubling for whole edges. Height moves a point in y alone, so wx is 0.
FaceShape MakeShape(const ShadedCamera& camera, FaceDirection direction) {
    const int64_t ux = 2 * camera.xu, uy = 2 * camera.yu;  // one voxel along i
    const int64_t vx = 2 * camera.xv, vy = 2 * camera.yv;  // along j
    const int64_t wx = 0, wy = 2 * camera.yw;              // up
    FaceShape shape{};
    switch (direction) {
        case FaceDirection::Top:
            // The last three numbers are du, dv and dw. The top face starts one voxel up, which is
            // 2 half voxels; the plus faces likewise start one voxel along their axis, and the
            // minus faces at the cube's own corner.
            shape = {ux, uy, vx, vy, 0, {}, 0, 0, 0, 0, 0, 0, 2};
            break;
        case FaceDirection::PlusI:
            shape = {vx, vy, wx, wy, 0, {}, 0, 0, 0, 0, 2, 0, 0};
            break;
        case FaceDirection::MinusI:
            shape = {vx, vy, wx, wy, 0, {}, 0, 0, 0, 0, 0, 0, 0};
            break;
        case FaceDirection::PlusJ:
            shape = {ux, uy, wx, wy, 0, {}, 0, 0, 0, 0, 0, 2, 0};
            break;
        case FaceDirection::MinusJ:
            shape = {ux, uy, wx, wy, 0, {}, 0, 0, 0, 0, 0, 0, 0};
            break;
    }
    shape.area = shape.e1x * shape.e2y - shape.e1y * shape.e2x;
    // Swapped edges span the same parallelogram with a positive area, as DrawFace's limits need.
    // An area of 0, a face seen edge-on, draws no pixel, because two opposite ties are never both
    // 1 and no s fits between the limits.
    if (shape.area < 0) {
        std::swap(shape.e1x, shape.e2x);
        std::swap(shape.e1y, shape.e2y);
        shape.area = -shape.area;
    }
    // s + eps * e2y - eps^2 * e2x; t - eps * e1y + eps^2 * e1x.
    const auto rises = [](int64_t first, int64_t second) { return first > 0 || (first == 0 && second > 0); };
    // Ties are settled as if each pixel centre were moved right by a tiny eps and along y by the
    // far smaller eps^2. Of two opposite edges of a face with an area just one then takes the
    // centres lying exactly on it, so neighbouring faces that share an edge neither leave a gap
    // nor both claim a pixel.
    shape.tie[0] = rises(shape.e2y, -shape.e2x);
    shape.tie[1] = rises(-shape.e2y, shape.e2x);
    shape.tie[2] = rises(-shape.e1y, shape.e1x);
    shape.tie[3] = rises(shape.e1y, -shape.e1x);
    const int64_t xs[4] = {0, shape.e1x, shape.e2x, shape.e1x + shape.e2x};
    const int64_t ys[4] = {0, shape.e1y, shape.e2y, shape.e1y + shape.e2y};
    shape.minX = *std::min_element(xs, xs + 4);
    shape.maxX = *std::max_element(xs, xs + 4);
    shape.minY = *std::min_element(ys, ys + 4);
    shape.maxY = *std::max_element(ys, ys + 4);
    return shape;
}

// Writes code to every pixel whose centre the parallelogram at (x0, y0)
// (subpixels from the pivot) holds.
void DrawFace(const FaceShape& shape, int64_t x0, int64_t y0, uint32_t code, FaceFrame& frame) {
    const FrameGeometry& g = frame.geometry;
    // Pixel c's centre is (c - pivotX) * SUBPIXELS + HALF_PIXEL.
    const int64_t firstColumn = std::max<int64_t>(0, g.pivotX + CeilPixels(x0 + shape.minX - HALF_PIXEL));
    // The end is exclusive. A face reaching from 0 to 131072 subpixels has its last centre at
    // floor((131072 - 32768) / 65536) = 1, so the columns are pivotX and pivotX + 1.
    const int64_t endColumn = std::min<int64_t>(g.width, g.pivotX + FloorPixels(x0 + shape.maxX - HALF_PIXEL) + 1);
    const int64_t firstRow = std::max<int64_t>(0, g.pivotY + CeilPixels(y0 + shape.minY - HALF_PIXEL));
    const int64_t endRow = std::min<int64_t>(g.height, g.pivotY + FloorPixels(y0 + shape.maxY - HALF_PIXEL) + 1);
    if (firstColumn >= endColumn || firstRow >= endRow) return;

    const int64_t px = (firstColumn - g.pivotX) * SUBPIXELS + HALF_PIXEL - x0;
    const int64_t py = (firstRow - g.pivotY) * SUBPIXELS + HALF_PIXEL - y0;
    // With p the centre seen from V0, s = p x e2 and t = e1 x p, so p = (s * e1 + t * e2) / area.
    // The centre is inside when both lie between 0 and area, which needs no division. Both are
    // linear in p, so the loops only add fixed steps.
    int64_t sRow = px * shape.e2y - py * shape.e2x;
    int64_t tRow = shape.e1x * py - shape.e1y * px;
    const int64_t sColumnStep = SUBPIXELS * shape.e2y, tColumnStep = -SUBPIXELS * shape.e1y;
    const int64_t sRowStep = -SUBPIXELS * shape.e2x, tRowStep = SUBPIXELS * shape.e1x;
    // s > 0 with ties in is s + tie > 0, for whole numbers s.
    const int64_t sLow = -shape.tie[0], sHigh = shape.area + shape.tie[1];
    const int64_t tLow = -shape.tie[2], tHigh = shape.area + shape.tie[3];
    for (int64_t row = firstRow; row < endRow; ++row) {
        uint32_t* const pixels = frame.faces.data() + row * g.width;
        int64_t s = sRow, t = tRow;
        for (int64_t column = firstColumn; column < endColumn; ++column) {
            // There is no depth test: the caller's order of faces alone decides which code stays.
            if (s > sLow && s < sHigh && t > tLow && t < tHigh) pixels[column] = code;
            s += sColumnStep;
            t += tColumnStep;
        }
        sRow += sRowStep;
        tRow += tRowStep;
    }
}

}  // namespace

// Lists, column by column and from the ground up, the voxels with at least one open face. Column c
// owns voxels[columnStart[c]] up to, but not including, voxels[columnStart[c + 1]]; hence the one
// extra entry at the end. An object with a base out of range gets only empty columns.
OldScene PackOldScene(const ObjectModel& object) {
    OldScene scene;
    scene.columnStart.assign(MAX_BASE * MAX_BASE + 1, 0);
    if (object.baseX < 1 || object.baseX > MAX_BASE || object.baseY < 1 || object.baseY > MAX_BASE) return scene;
    scene.baseX = object.baseX;
    scene.baseY = object.baseY;
    // Places beside the base or above the top count as empty, so faces on the object's rim stay
    // open. h needs no lower test, as nothing below the ground is asked for.
    const auto filled = [&](int i, int j, int h) {
        return i >= 0 && i < scene.baseX && j >= 0 && j < scene.baseY && h < HEIGHT_COUNT && Filled(object, i, j, h);
    };
    for (int i = 0; i < MAX_BASE; ++i)
        for (int j = 0; j < MAX_BASE; ++j) {
            const int c = i * MAX_BASE + j;
            // Set before the base test, so that columns outside the base also get a start and the
            // one before them a correct end.
            scene.columnStart[c] = static_cast<uint32_t>(scene.voxels.size());
            if (i >= scene.baseX || j >= scene.baseY) continue;
            for (int h = 0; h < HEIGHT_COUNT; ++h) {
                if (!filled(i, j, h)) continue;
                // This order must be that of FaceDirection, because RenderFaceFrame reads bit d as
                // direction d. A voxel standing alone gets 1 + 2 + 4 + 8 + 16 = 31; one covered
                // above and on its four sides gets 0 and is left out. Undersides are not recorded.
                const bool empty[FACE_DIRECTIONS] = {!filled(i, j, h + 1), !filled(i + 1, j, h), !filled(i - 1, j, h),
                                                     !filled(i, j + 1, h), !filled(i, j - 1, h)};
                uint8_t faces = 0;
                for (int d = 0; d < FACE_DIRECTIONS; ++d) faces |= static_cast<uint8_t>(empty[d] << d);
                if (faces != 0) scene.voxels.push_back({static_cast<uint8_t>(h), faces});
            }
        }
    scene.columnStart[MAX_BASE * MAX_BASE] = static_cast<uint32_t>(scene.voxels.size());
    return scene;
}

namespace {

FaceFrame RenderFaceFrame(const OldScene& scene, const ShadedCamera& camera, const FrameGeometry& geometry) {
    FaceFrame frame;
    frame.camera = camera;
    frame.geometry = geometry;
    frame.baseX = scene.baseX;
    frame.baseY = scene.baseY;
    frame.faces.assign(static_cast<size_t>(geometry.width) * geometry.height, 0);
    if (scene.baseX == 0) return frame;

    FaceShape shapes[FACE_DIRECTIONS];
    uint8_t seen = 0;
    for (int d = 0; d < FACE_DIRECTIONS; ++d) {
        shapes[d] = MakeShape(camera, static_cast<FaceDirection>(d));
        // Faces turned away are masked out here once per frame, not per voxel.
        if (FaceSeen(camera, static_cast<FaceDirection>(d))) seen |= static_cast<uint8_t>(1 << d);
    }
    // Far to near: i grows towards the viewer when sin A > 0 (xv < 0), j when
    // cos A > 0 (xu > 0); along an axis seen edge-on either way is right.
    const bool iUp = camera.xv <= 0;
    const bool jUp = camera.xu >= 0;
    for (int a = 0; a < scene.baseX; ++a) {
        const int i = iUp ? a : scene.baseX - 1 - a;
        for (int b = 0; b < scene.baseY; ++b) {
            const int j = jUp ? b : scene.baseY - 1 - b;
            const int c = i * MAX_BASE + j;
            // In half voxels from the middle of the base, which stays whole for odd bases too:
            // with baseX = 3, i = 0, 1, 2 gives -3, -1, 1.
            const int64_t u = 2 * i - scene.baseX, v = 2 * j - scene.baseY;
            for (uint32_t k = scene.columnStart[c]; k < scene.columnStart[c + 1]; ++k) {
                const OldScene::SurfaceVoxel voxel = scene.voxels[k];
                const uint8_t faces = voxel.faces & seen;
                if (faces == 0) continue;
                const int64_t w = 2 * voxel.height;
                // The visible faces of one cube do not overlap on the screen, so their order among
                // themselves is free.
                for (int d = 0; d < FACE_DIRECTIONS; ++d) {
                    if ((faces & (1 << d)) == 0) continue;
                    const FaceShape& shape = shapes[d];
                    const int64_t cu = u + shape.du, cv = v + shape.dv, cw = w + shape.dw;
                    const int64_t x0 = camera.xu * cu + camera.xv * cv;
                    const int64_t y0 = camera.yu * cu + camera.yv * cv + camera.yw * cw;
                    DrawFace(shape, x0, y0, FaceCode(i, j, voxel.height, static_cast<FaceDirection>(d)), frame);
                }
            }
        }
    }
    return frame;
}

// 128-bit integers for the depth's exact fractions (GCC's, without the
// pedantic warning).
__extension__ typedef __int128 Wide;

// Starts with every pixel transparent black; Put makes a pixel opaque, so alpha tells drawn from
// bare.
RgbaFrame EmptyFrame(const FaceFrame& frame) {
    RgbaFrame image;
    image.width = frame.geometry.width;
    image.height = frame.geometry.height;
    image.pixels.assign(4 * static_cast<size_t>(image.width) * image.height, 0);
    return image;
}

void Put(uint8_t* pixel, uint8_t red, uint8_t green, uint8_t blue) {
    pixel[0] = red;
    pixel[1] = green;
    pixel[2] = blue;
    pixel[3] = 255;
}

// Solves [a b; c d] (p, q) = (e, f) as p = pNumerator / det, q = qNumerator / det.
struct Solution {
    Wide p, q, det;
};
// Cramer's rule with the division left to the caller, so nothing is rounded here. 2p = 6 and 4q =
// 8 give (24, 16, 8), that is p = 3 and q = 2.
Solution Solve(Wide a, Wide b, Wide c, Wide d, Wide e, Wide f) { return {e * d - b * f, a * f - c * e, a * d - b * c}; }

// The depth in steps of the face's plane at the point (x, y) subpixels from
// the pivot.
uint16_t DepthAt(const FaceFrame& frame, const DepthPlane& plane, uint32_t code, int64_t x, int64_t y) {
    const ShadedCamera& k = frame.camera;
    const FaceDirection direction = CodeDirection(code);
    Wide u = 2 * CodeColumn(code) - frame.baseX, v = 2 * CodeRow(code) - frame.baseY, w = 2 * CodeHeight(code);
    Wide numerator = 0, det = 0;
    if (direction == FaceDirection::Top) {
        w += 2;
        const Solution s = Solve(k.xu, k.xv, k.yu, k.yv, x, y - k.yw * w);
        det = s.det;
        numerator = plane.du * s.p + plane.dv * s.q + (plane.d0 + plane.dw * w) * det;
    } else if (direction == FaceDirection::PlusI || direction == FaceDirection::MinusI) {
        if (direction == FaceDirection::PlusI) u += 2;
        const Solution s = Solve(k.xv, 0, k.yv, k.yw, x - k.xu * u, y - k.yu * u);
        det = s.det;
        numerator = plane.dv * s.p + plane.dw * s.q + (plane.d0 + plane.du * u) * det;
    } else {
        if (direction == FaceDirection::PlusJ) v += 2;
        const Solution s = Solve(k.xu, 0, k.yu, k.yw, x - k.xv * v, y - k.yv * v);
        det = s.det;
        numerator = plane.du * s.p + plane.dw * s.q + (plane.d0 + plane.dv * v) * det;
    }
    // The rounding below takes the denominator as positive.
    if (det < 0) {
        det = -det;
        numerator = -numerator;
    }
    // To the nearest step, halves up: floor((2n + d) / 2d).
    const Wide denominator = 2 * det * DEPTH_FRACTION;
    Wide twice = 2 * numerator + det * DEPTH_FRACTION;
    Wide steps = twice / denominator;
    // Division cuts towards zero, so a negative quotient with a remainder must go one lower to be
    // a floor.
    if (twice % denominator != 0 && twice < 0) --steps;
    if (steps < 0) steps = 0;
    // The greatest depth stays one below DEPTH_NOTHING, so that a face cannot be taken for an
    // empty pixel.
    if (steps > DEPTH_NOTHING - 1) steps = DEPTH_NOTHING - 1;
    return static_cast<uint16_t>(steps);
}

// object must hold the cells the scene was packed from, because a code carries a voxel's place and
// not its colour. An empty outline means none; otherwise it has one entry per pixel and shows only
// where there is no face.
RgbaFrame ShadedColours(const FaceFrame& frame, const ObjectModel& object, const std::array<Rgb8, 256>& palette,
                        const std::vector<uint8_t>& outline, Rgb8 outlineColour) {
    // Every shade the frame can show, by face direction and palette entry.
    std::array<std::array<Rgb8, 256>, FACE_DIRECTIONS> shades;
    // Shading depends on direction and palette entry alone, so it is worked out once for each pair
    // and the pixels only look it up.
    for (int d = 0; d < FACE_DIRECTIONS; ++d) {
        const double factor = ShadeFactor(frame.camera, static_cast<FaceDirection>(d));
        for (int e = 0; e < 256; ++e)
            shades[d][e] = Rgb8{ShadeChannel(palette[e].red, factor), ShadeChannel(palette[e].green, factor),
                                ShadeChannel(palette[e].blue, factor)};
    }
    RgbaFrame image = EmptyFrame(frame);
    for (size_t p = 0; p < frame.faces.size(); ++p) {
        uint8_t* const pixel = image.pixels.data() + 4 * p;
        const uint32_t code = frame.faces[p];
        if (code == 0) {
            if (!outline.empty() && outline[p] != 0)
                Put(pixel, outlineColour.red, outlineColour.green, outlineColour.blue);
            continue;
        }
        const int value = object.cells[CodeColumn(code)][CodeRow(code)][GROUND_FLOOR - CodeHeight(code)] & 0xFF;
        const Rgb8 colour = shades[static_cast<int>(CodeDirection(code))][CellColourEntry(value)];
        Put(pixel, colour.red, colour.green, colour.blue);
    }
    return image;
}

RgbaFrame NormalColours(const FaceFrame& frame, const std::vector<uint8_t>& outline) {
    NormalRgb normals[FACE_DIRECTIONS];
    for (int d = 0; d < FACE_DIRECTIONS; ++d) normals[d] = FaceNormalRgb(frame.camera, static_cast<FaceDirection>(d));
    RgbaFrame image = EmptyFrame(frame);
    for (size_t p = 0; p < frame.faces.size(); ++p) {
        uint8_t* const pixel = image.pixels.data() + 4 * p;
        const uint32_t code = frame.faces[p];
        if (code != 0) {
            const NormalRgb n = normals[static_cast<int>(CodeDirection(code))];
            Put(pixel, n.red, n.green, n.blue);
        } else if (!outline.empty() && outline[p] != 0) {
            Put(pixel, 128, 128, 255);
        }
    }
    return image;
}

std::vector<uint16_t> DepthSteps(const FaceFrame& frame) {
    const DepthPlane plane = MakeDepthPlane(frame.camera, frame.baseX, frame.baseY);
    const FrameGeometry& g = frame.geometry;
    std::vector<uint16_t> depths(frame.faces.size(), DEPTH_NOTHING);
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x) {
            const uint32_t code = frame.At(x, y);
            if (code == 0) continue;
            // The same pixel centre that DrawFace tested, so the point lies on the labelled face.
            const int64_t cx = (x - g.pivotX) * SUBPIXELS + SUBPIXELS / 2;
            const int64_t cy = (y - g.pivotY) * SUBPIXELS + SUBPIXELS / 2;
            depths[static_cast<size_t>(y) * g.width + x] = DepthAt(frame, plane, code, cx, cy);
        }
    return depths;
}

}  // namespace

// Labels the faces once and derives each layer from those labels, so the layers agree pixel for
// pixel. paint.palette must not be null. Normals and depths stay empty unless asked for, and no
// outline is drawn.
ShadedLayers OldDrawShadedFrame(const OldScene& scene, const ShadedCamera& camera, const FrameGeometry& geometry,
                                const ObjectModel& object, const ShadedPaint& paint) {
    const FaceFrame faces = RenderFaceFrame(scene, camera, geometry);
    ShadedLayers layers;
    layers.geometry = geometry;
    layers.colours = ShadedColours(faces, object, *paint.palette, {}, Rgb8{}).pixels;
    if (paint.normals) layers.normals = NormalColours(faces, {}).pixels;
    if (paint.depths) layers.depths = DepthSteps(faces);
    return layers;
}

}  // namespace old_shaded
