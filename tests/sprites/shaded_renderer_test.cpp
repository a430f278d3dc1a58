// shaded_renderer_test.cpp -- the shaded renderer against the ray walk, pixel
// by pixel: the face each pixel shows (its cube told by colours of relabelled
// cells, its direction by its normal), colours, normals and depths over
// random objects, every angle and voxel size, every base size, frames cut by
// their edges, empty and foreign objects; every choice of maps drawing the
// same layers; the camera's 2:1 geometry; the frame that holds every angle;
// outlines.
#include "sprites/shaded_renderer.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "sprites/sprite_maps.h"
#include "tests/sprites/random_objects.h"
#include "tests/sprites/ray_walk.h"
#include "tests/sprites/reference_look.h"
#include "tests/support/test_objects.h"

namespace {

using Pixel = std::array<uint8_t, 4>;

// The same cubes, each filled cell holding 1 + its column (what 0), its row
// (1) or its height (2) instead of its colour.
std::unique_ptr<ObjectModel> Relabelled(const ObjectModel& object, int what) {
    auto labelled = std::make_unique<ObjectModel>(object);
    for (int x = 0; x < CELL_STORE; ++x)
        for (int y = 0; y < CELL_STORE; ++y)
            for (int floor = 0; floor < FLOOR_COUNT; ++floor) {
                int16_t& cell = labelled->cells[x][y][floor];
                const int label = 1 + (what == 0 ? x : what == 1 ? y : GROUND_FLOOR - floor);
                if ((cell & 0xFF) != 0) cell = static_cast<int16_t>(label);
            }
    return labelled;
}

// Label v in grey 7v: every shade of a seen face (a factor above 0.35)
// tells the labels 1..33 apart.
const std::array<Rgb8, 256>& LabelPalette() {
    static const std::array<Rgb8, 256> palette = [] {
        std::array<Rgb8, 256> p{};
        for (int v = 1; v <= CELL_STORE; ++v) {
            const uint8_t grey = static_cast<uint8_t>(7 * v);
            p[CellColourEntry(v)] = Rgb8{grey, grey, grey};
        }
        return p;
    }();
    return palette;
}

Pixel At(const std::vector<uint8_t>& layer, size_t p) {
    return Pixel{layer[4 * p], layer[4 * p + 1], layer[4 * p + 2], layer[4 * p + 3]};
}

std::string Where(double angle, int voxel, int x, int y) {
    std::ostringstream shown;
    shown.precision(17);
    shown << angle;
    return "angle " + shown.str() + " voxel " + std::to_string(voxel) + " pixel " + std::to_string(x) + "," +
           std::to_string(y);
}

// The frame drawn with every choice of maps: the colours alone, with
// normals, with depths and with both, which must draw the same layers; the
// last is kept.
void DrawEveryWay(const ShadedScene& scene, const ShadedCamera& camera, const FrameGeometry& geometry,
                  const std::array<Rgb8, 256>& palette, ShadedLayers& both) {
    both = DrawShadedFrame(scene, camera, geometry, ShadedPaint{&palette, true, true});
    const size_t pixels = size_t(geometry.width) * geometry.height;
    ASSERT_EQ(both.colours.size(), 4 * pixels);
    ASSERT_EQ(both.normals.size(), 4 * pixels);
    ASSERT_EQ(both.depths.size(), pixels);
    const ShadedLayers alone = DrawShadedFrame(scene, camera, geometry, ShadedPaint{&palette, false, false});
    const ShadedLayers normals = DrawShadedFrame(scene, camera, geometry, ShadedPaint{&palette, true, false});
    const ShadedLayers depths = DrawShadedFrame(scene, camera, geometry, ShadedPaint{&palette, false, true});
    ASSERT_TRUE(alone.normals.empty() && alone.depths.empty() && normals.depths.empty() && depths.normals.empty());
    ASSERT_TRUE(alone.colours == both.colours) << "colours alone";
    ASSERT_TRUE(normals.colours == both.colours && normals.normals == both.normals) << "with normals";
    ASSERT_TRUE(depths.colours == both.colours && depths.depths == both.depths) << "with depths";
}

// Every pixel of the frame at angle and voxel size against the ray walk
// through its centre: the frame of the object's base, and a ring of two
// pixels around it, where the walk must meet nothing; or, given one, a frame
// of any other geometry, which cuts what falls outside it.
void ExpectFrameIsTheWalks(const ObjectModel& object, const std::array<Rgb8, 256>& palette, double angle, int voxel,
                           const FrameGeometry* cut = nullptr) {
    const ShadedCamera camera = MakeShadedCamera(angle, voxel);
    const int bx = std::max<int>(object.baseX, 1), by = std::max<int>(object.baseY, 1);
    const FrameGeometry geometry = cut ? *cut : ShadedFrameGeometry(bx, by, voxel);
    ShadedLayers layers;
    DrawEveryWay(PackShadedScene(object), camera, geometry, palette, layers);
    if (testing::Test::HasFatalFailure()) return;
    // The cube each pixel shows, by its column, row and height.
    ShadedLayers labels[3];
    for (int what = 0; what < 3; ++what)
        labels[what] = DrawShadedFrame(PackShadedScene(*Relabelled(object, what)), camera, geometry,
                                       ShadedPaint{&LabelPalette(), false, false});
    const int ring = cut ? 0 : 2;
    for (int y = -ring; y < geometry.height + ring; ++y)
        for (int x = -ring; x < geometry.width + ring; ++x) {
            const int64_t cx = (x - geometry.pivotX) * SUBPIXELS + SUBPIXELS / 2;
            const int64_t cy = (y - geometry.pivotY) * SUBPIXELS + SUBPIXELS / 2;
            const RayHit hit = WalkRay(object, camera, cx, cy);
            const bool inside = x >= 0 && y >= 0 && x < geometry.width && y < geometry.height;
            if (!inside) {
                ASSERT_FALSE(hit.hit) << "the frame cuts the object: " << Where(angle, voxel, x, y);
                continue;
            }
            const size_t p = size_t(y) * geometry.width + x;
            if (!hit.hit) {
                ASSERT_EQ(At(layers.colours, p), (Pixel{0, 0, 0, 0})) << Where(angle, voxel, x, y);
                ASSERT_EQ(At(layers.normals, p), (Pixel{0, 0, 0, 0})) << Where(angle, voxel, x, y);
                ASSERT_EQ(layers.depths[p], 65535) << Where(angle, voxel, x, y);
                for (const ShadedLayers& label : labels) ASSERT_EQ(At(label.colours, p)[3], 0);
                continue;
            }
            const std::string met = Where(angle, voxel, x, y) + ": the walk met cell " + std::to_string(hit.i) + "," +
                                    std::to_string(hit.j) + " height " + std::to_string(hit.height) + " face " +
                                    std::to_string(int(hit.face));
            const int coordinates[3] = {hit.i, hit.j, hit.height};
            const char* const names[3] = {"column", "row", "height"};
            for (int what = 0; what < 3; ++what)
                ASSERT_EQ(At(labels[what].colours, p),
                          ReferenceShade(LabelPalette()[CellColourEntry(1 + coordinates[what])], angle, hit.face))
                    << met << ", another " << names[what];
            ASSERT_EQ(At(layers.normals, p), ReferenceNormal(angle, hit.face)) << met;
            const int value = object.cells[hit.i][hit.j][GROUND_FLOOR - hit.height] & 0xFF;
            ASSERT_EQ(At(layers.colours, p), ReferenceShade(palette[(46 + value) & 0xFF], angle, hit.face)) << met;
            ASSERT_EQ(layers.depths[p], hit.depth) << met;
        }
}

TEST(ShadedRenderer, RandomObjectsAtManyAnglesAndSizesAreTheRayWalk) {
    std::mt19937 random(2215);
    std::uniform_int_distribution<int> base(1, 32), anyAngle(0, 359), voxel(1, 5);
    std::uniform_real_distribution<double> density(0.02, 0.6);
    // The angles where faces are seen edge-on or meet pixel centres exactly,
    // and any others.
    const int special[] = {0, 45, 90, 135, 180, 225, 270, 315, 15, 75, 30, 60};
    for (int round = 0; round < 36; ++round) {
        const int bx = round < 4 ? 32 : base(random), by = round < 4 ? 32 - 3 * round : base(random);
        const auto object = RandomObject(random, bx, by, density(random));
        const auto palette = RandomPalette(random);
        const int angle = round < 12 ? special[round] : anyAngle(random);
        SCOPED_TRACE("base " + std::to_string(bx) + " x " + std::to_string(by));
        ExpectFrameIsTheWalks(*object, palette, angle, round % 9 == 8 ? 12 : voxel(random));
        if (HasFatalFailure()) return;
    }
}

// Every angle once, each at another voxel size, so that every size 1..16
// meets many angles; small bases keep the large frames quick to walk.
TEST(ShadedRenderer, EveryAngleAndVoxelSizeIsTheRayWalk) {
    std::mt19937 random(360);
    std::uniform_int_distribution<int> base(1, 6);
    for (int angle = 0; angle < 360; ++angle) {
        const int bx = base(random), by = base(random), voxel = 1 + (angle * 7) % 16;
        const auto object = RandomObject(random, bx, by, 0.35);
        const auto palette = RandomPalette(random);
        SCOPED_TRACE("base " + std::to_string(bx) + " x " + std::to_string(by));
        ExpectFrameIsTheWalks(*object, palette, angle, voxel);
        if (HasFatalFailure()) return;
    }
}

// The directions of sheets whose count does not divide 360: 16 and 32 (at
// halves and quarters of a degree), 7 and 360, every one of each at some
// voxel size, over random objects.
TEST(ShadedRenderer, DirectionsAtFractionsOfADegreeAreTheRayWalk) {
    std::mt19937 random(1622);
    std::uniform_int_distribution<int> base(1, 12), voxel(1, 6);
    for (int directions : {16, 32, 7, 360}) {
        const int step = directions == 360 ? 23 : 1;  // a spread of the 360
        for (int k = 0; k < directions; k += step) {
            const double angle = 360.0 * k / directions;
            const int bx = base(random), by = base(random);
            const auto object = RandomObject(random, bx, by, 0.35);
            const auto palette = RandomPalette(random);
            SCOPED_TRACE(std::to_string(directions) + " directions, base " + std::to_string(bx) + " x " +
                         std::to_string(by));
            ExpectFrameIsTheWalks(*object, palette, angle, voxel(random));
            if (HasFatalFailure()) return;
        }
    }
}

// At the diagonals a base whose sides differ by an odd number puts the
// corners of cubes on pixel centres at odd voxel sizes, and at 15 degrees
// and its kin some others: there every tie must go the stated way.
TEST(ShadedRenderer, EdgesThroughPixelCentresAreTheRayWalk) {
    std::mt19937 random(4515);
    const auto palette = RandomPalette(random);
    struct Case {
        int baseX, baseY;
    } bases[] = {{9, 8}, {8, 9}, {13, 6}, {1, 2}, {31, 32}};
    for (const Case& base : bases)
        for (int angle : {45, 135, 225, 315, 15, 75, 105, 345})
            for (int voxel : {1, 3, 5}) {
                const auto object = RandomObject(random, base.baseX, base.baseY, 0.3);
                SCOPED_TRACE("base " + std::to_string(base.baseX) + " x " + std::to_string(base.baseY));
                ExpectFrameIsTheWalks(*object, palette, angle, voxel);
                if (HasFatalFailure()) return;
            }
}

TEST(ShadedRenderer, EveryBaseSizeIsTheRayWalk) {
    std::mt19937 random(32);
    const auto palette = RandomPalette(random);
    for (int bx = 1; bx <= MAX_BASE; ++bx)
        for (int by = 1; by <= MAX_BASE; ++by) {
            // Full along the base's border at one height and scattered above,
            // so the frame's edges are reached at the angles that need it.
            auto object = EmptyObject(bx, by);
            for (int x = 0; x < bx; ++x)
                for (int y = 0; y < by; ++y) {
                    const bool border = x == 0 || y == 0 || x == bx - 1 || y == by - 1;
                    if (border) object->cells[x][y][0] = static_cast<int16_t>(1 + (x + y) % 25);
                    if ((x * 7 + y * 3) % 5 == 0) object->cells[x][y][GROUND_FLOOR - (x + y) % 28] = 7;
                }
            SCOPED_TRACE("base " + std::to_string(bx) + " x " + std::to_string(by));
            ExpectFrameIsTheWalks(*object, palette, (bx * 37 + by * 11) % 360, 1);
            if (HasFatalFailure()) return;
        }
}

TEST(ShadedRenderer, FullObjectAtEveryEighthAngle) {
    std::mt19937 random(28);
    const auto palette = RandomPalette(random);
    auto object = EmptyObject(32, 32);
    for (int x = 0; x < 32; ++x)
        for (int y = 0; y < 32; ++y)
            for (int f = 0; f < FLOOR_COUNT; ++f) object->cells[x][y][f] = static_cast<int16_t>(1 + (x + y + f) % 25);
    for (int angle = 0; angle < 360; angle += 8) {
        ExpectFrameIsTheWalks(*object, palette, angle, 2);
        if (HasFatalFailure()) return;
    }
}

// A frame of any size and pivot cuts the object at its edges: faces that
// cross them are drawn in part, those beyond not at all, whatever the voxel
// size.
TEST(ShadedRenderer, FramesCutByTheirEdgesAreTheRayWalk) {
    std::mt19937 random(77);
    std::uniform_int_distribution<int> base(1, 32), anyAngle(0, 359), voxel(1, 8);
    std::uniform_real_distribution<double> share(0.05, 1.0), shift(-0.5, 0.5);
    for (int round = 0; round < 40; ++round) {
        const int bx = base(random), by = base(random), n = round % 10 == 9 ? 16 : voxel(random);
        const auto object = RandomObject(random, bx, by, 0.4);
        const auto palette = RandomPalette(random);
        const FrameGeometry whole = ShadedFrameGeometry(bx, by, n);
        FrameGeometry cut;
        cut.width = std::max(1, int(whole.width * share(random)));
        cut.height = std::max(1, int(whole.height * share(random)));
        cut.pivotX = whole.pivotX - (whole.width - cut.width) / 2 + int(shift(random) * cut.width);
        cut.pivotY = whole.pivotY - (whole.height - cut.height) / 2 + int(shift(random) * cut.height);
        SCOPED_TRACE("base " + std::to_string(bx) + " x " + std::to_string(by) + ", frame " +
                     std::to_string(cut.width) + " x " + std::to_string(cut.height) + " pivot " +
                     std::to_string(cut.pivotX) + "," + std::to_string(cut.pivotY));
        ExpectFrameIsTheWalks(*object, palette, anyAngle(random), n, &cut);
        if (HasFatalFailure()) return;
    }
}

TEST(ShadedRenderer, EmptyObjectsDrawNothing) {
    struct Case {
        int baseX, baseY;
    } cases[] = {{8, 8}, {32, 32}, {1, 1}, {0, 0}, {33, 5}};
    const std::array<Rgb8, 256> palette{};
    for (const Case& c : cases) {
        auto object = EmptyObject(c.baseX, c.baseY);
        // Only the stored-only column and row hold cubes, and high bytes.
        for (int f = 0; f < FLOOR_COUNT; ++f) {
            if (c.baseX >= 0 && c.baseX < CELL_STORE) object->cells[c.baseX][0][f] = 5;
            if (c.baseY >= 0 && c.baseY < CELL_STORE) object->cells[0][c.baseY][f] = 5;
            object->cells[0][0][f] = 0x300;
        }
        const int bx = std::clamp(c.baseX, 1, 32), by = std::clamp(c.baseY, 1, 32);
        const FrameGeometry geometry = ShadedFrameGeometry(bx, by, 3);
        const ShadedLayers layers = DrawShadedFrame(PackShadedScene(*object), MakeShadedCamera(45, 3), geometry,
                                                    ShadedPaint{&palette, true, true});
        const size_t pixels = size_t(geometry.width) * geometry.height;
        EXPECT_EQ(layers.colours, std::vector<uint8_t>(4 * pixels, 0)) << c.baseX << " x " << c.baseY;
        EXPECT_EQ(layers.normals, std::vector<uint8_t>(4 * pixels, 0)) << c.baseX << " x " << c.baseY;
        EXPECT_EQ(layers.depths, std::vector<uint16_t>(pixels, DEPTH_NOTHING)) << c.baseX << " x " << c.baseY;
    }
}

TEST(ShadedRenderer, TheCameraIsTheTwoToOneViewAtThirtyDegrees) {
    for (int voxel = MIN_VOXEL_SIZE; voxel <= MAX_VOXEL_SIZE; ++voxel) {
        // At 45 a voxel's top is a diamond 2N wide and N tall, exactly.
        const ShadedCamera k = MakeShadedCamera(45, voxel);
        EXPECT_EQ(2 * (k.xu - k.xv), 2 * voxel * SUBPIXELS);  // from corner (0, 1) to (1, 0), in half voxels
        EXPECT_EQ(2 * (k.yu + k.yv), voxel * SUBPIXELS);
        // A voxel's height: cos 30 of its length across, which is sqrt(2) N.
        EXPECT_NEAR(-2.0 * k.yw / SUBPIXELS, std::sqrt(2.0) * voxel * std::sqrt(3.0) / 2, 1e-4);
        for (int angle = 0; angle < 360; angle += 7) {
            const ShadedCamera a = MakeShadedCamera(angle, voxel);
            long double s, c;
            ReferenceSinCos(angle, s, c);
            const double across = std::sqrt(2.0) * voxel * SUBPIXELS / 2;
            EXPECT_NEAR(a.xu, double(across * c), 0.5);
            EXPECT_NEAR(a.xv, double(-across * s), 0.5);
            EXPECT_NEAR(a.yu, double(across * s / 2), 0.5);
            EXPECT_NEAR(a.yv, double(across * c / 2), 0.5);
        }
    }
}

TEST(ShadedRenderer, AtFortyFiveAVoxelIsTwoNColumnsWide) {
    const std::array<Rgb8, 256> palette{};
    const Pixel topNormal = ReferenceNormal(45, FaceDirection::Top);
    for (int voxel = 1; voxel <= 8; ++voxel) {
        auto object = EmptyObject(8, 8);
        object->cells[3][3][GROUND_FLOOR - 5] = 1;
        const FrameGeometry g = ShadedFrameGeometry(8, 8, voxel);
        const ShadedLayers layers = DrawShadedFrame(PackShadedScene(*object), MakeShadedCamera(45, voxel), g,
                                                    ShadedPaint{&palette, true, false});
        int left = g.width, right = -1, top = 0;
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x) {
                const size_t p = size_t(y) * g.width + x;
                if (At(layers.colours, p)[3] == 0) continue;
                left = std::min(left, x), right = std::max(right, x);
                top += At(layers.normals, p) == topNormal;
            }
        EXPECT_EQ(right - left + 1, 2 * voxel) << "voxel " << voxel;
        // The top's area is N * N pixels.
        EXPECT_NEAR(top, voxel * voxel, 2 * voxel) << "voxel " << voxel;
    }
}

TEST(ShadedRenderer, OutlineIsTheUncoveredFourNeighbours) {
    std::mt19937 random(7);
    const auto object = RandomObject(random, 9, 12, 0.2);
    const auto palette = RandomPalette(random);
    FrameGeometry g = ShadedFrameGeometry(9, 12, 2);
    g = {g.width + 2, g.height + 2, g.pivotX + 1, g.pivotY + 1};
    const ShadedLayers drawn =
        DrawShadedFrame(PackShadedScene(*object), MakeShadedCamera(100, 2), g, ShadedPaint{&palette, true, true});
    ShadedLayers outlined = drawn;
    AddOutline(outlined, Rgb8{1, 2, 3});
    const auto covered = [&](int cx, int cy) {
        return cx >= 0 && cy >= 0 && cx < g.width && cy < g.height && At(drawn.colours, size_t(cy) * g.width + cx)[3];
    };
    int outlines = 0;
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x) {
            const bool expected =
                !covered(x, y) && (covered(x - 1, y) || covered(x + 1, y) || covered(x, y - 1) || covered(x, y + 1));
            const size_t p = size_t(y) * g.width + x;
            if (!expected) {
                ASSERT_EQ(outlined.depths[p], drawn.depths[p]) << x << "," << y;
                ASSERT_EQ(At(outlined.colours, p), At(drawn.colours, p)) << x << "," << y;
                ASSERT_EQ(At(outlined.normals, p), At(drawn.normals, p)) << x << "," << y;
                continue;
            }
            ++outlines;
            EXPECT_EQ(At(outlined.colours, p), (Pixel{1, 2, 3, 255})) << x << "," << y;
            EXPECT_EQ(At(outlined.normals, p), (Pixel{128, 128, 255, 255})) << x << "," << y;
            // The outline's depth is that of the nearest covered pixel it touches.
            uint16_t nearest = DEPTH_NOTHING;
            for (const auto& [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}})
                if (covered(x + dx, y + dy))
                    nearest = std::min(nearest, drawn.depths[size_t(y + dy) * g.width + x + dx]);
            EXPECT_EQ(outlined.depths[p], nearest) << x << "," << y;
            // The frame grew by one: no outline pixel lies on its edge
            // unless something covered the edge before.
            EXPECT_TRUE(x > 0 && y > 0 && x < g.width - 1 && y < g.height - 1);
        }
    EXPECT_GT(outlines, 0);
}

}  // namespace
