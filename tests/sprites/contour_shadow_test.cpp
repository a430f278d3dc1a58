// contour_shadow_test.cpp -- what the pipeline finds from a shaded frame's
// faces, pixel by pixel against their definitions over the ray walk: the
// shadow on the ground (every angle, fractions of a degree, every voxel size,
// frames cut by their edges, the ties of ground points on cell borders), the
// inner lines and the outlines of either colour, each pixel's source, and the
// crop that holds the shadow.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <sstream>
#include <string>

#include "sprites/ground_shadow.h"
#include "sprites/shaded_renderer.h"
#include "sprites/sprite_frames.h"
#include "tests/sprites/random_objects.h"
#include "tests/sprites/ray_walk.h"
#include "tests/sprites/reference_frame.h"
#include "tests/support/test_objects.h"

namespace {

__extension__ typedef __int128 Wide;

std::string Where(double angle, int voxel, int x, int y) {
    std::ostringstream shown;
    shown.precision(17);
    shown << "angle " << angle << " voxel " << voxel << " pixel " << x << "," << y;
    return shown.str();
}

// Every pixel of the shadow of a frame of the geometry against the walk to
// the ground, and with a whole frame of the base, a ring of two pixels
// around it where no shadow may lie.
void ExpectShadowIsTheWalks(const ObjectModel& object, double angle, int voxel, uint8_t alpha,
                            const FrameGeometry* cut = nullptr) {
    const FrameGeometry g =
        cut ? *cut : ShadedFrameGeometry(std::max<int>(object.baseX, 1), std::max<int>(object.baseY, 1), voxel);
    const std::vector<uint8_t> shadow =
        DrawGroundShadow(PackShadedScene(object), MakeShadedCamera(angle, voxel), g, alpha);
    ASSERT_EQ(shadow.size(), size_t(g.width) * g.height);
    const int ring = cut ? 0 : 2;
    for (int y = -ring; y < g.height + ring; ++y)
        for (int x = -ring; x < g.width + ring; ++x) {
            const bool expected = ReferenceShadowAt(object, angle, voxel, x, y, g.pivotX, g.pivotY);
            if (x < 0 || y < 0 || x >= g.width || y >= g.height) {
                ASSERT_FALSE(expected) << "the frame cuts the shadow: " << Where(angle, voxel, x, y);
                continue;
            }
            ASSERT_EQ(shadow[size_t(y) * g.width + x], expected ? alpha : 0) << Where(angle, voxel, x, y);
        }
}

TEST(GroundShadow, RandomObjectsAtManyAnglesAndSizesAreTheWalk) {
    std::mt19937 random(2219);
    std::uniform_int_distribution<int> base(1, 32), anyAngle(0, 359), voxel(1, 16), alpha(1, 255);
    std::uniform_real_distribution<double> density(0.01, 0.3), fraction(0, 360);
    const double special[] = {0, 45, 90, 135, 180, 225, 270, 315, 22.5, 337.5, 15, 75};
    for (int round = 0; round < 60; ++round) {
        const int bx = round < 4 ? 32 : base(random), by = round < 4 ? 32 - 5 * round : base(random);
        // Sparse and floating as much as dense: the shadow of a column
        // counts whatever its height.
        const auto object = RandomObject(random, bx, by, density(random));
        const double angle = round < 12 ? special[round] : round % 2 ? fraction(random) : anyAngle(random);
        SCOPED_TRACE("base " + std::to_string(bx) + " x " + std::to_string(by));
        ExpectShadowIsTheWalks(*object, angle, round < 16 ? 1 + round : voxel(random), uint8_t(alpha(random)));
        if (HasFatalFailure()) return;
    }
}

TEST(GroundShadow, FramesCutByTheirEdgesAreTheWalk) {
    std::mt19937 random(78);
    std::uniform_int_distribution<int> base(1, 32), voxel(1, 8);
    std::uniform_real_distribution<double> share(0.05, 1.0), shift(-0.5, 0.5), angle(0, 360);
    for (int round = 0; round < 30; ++round) {
        const int bx = base(random), by = base(random), n = voxel(random);
        const auto object = RandomObject(random, bx, by, 0.2);
        const FrameGeometry whole = ShadedFrameGeometry(bx, by, n);
        FrameGeometry cut;
        cut.width = std::max(1, int(whole.width * share(random)));
        cut.height = std::max(1, int(whole.height * share(random)));
        cut.pivotX = whole.pivotX - (whole.width - cut.width) / 2 + int(shift(random) * cut.width);
        cut.pivotY = whole.pivotY - (whole.height - cut.height) / 2 + int(shift(random) * cut.height);
        ExpectShadowIsTheWalks(*object, angle(random), n, 112, &cut);
        if (HasFatalFailure()) return;
    }
}

TEST(GroundShadow, EmptyAndForeignObjectsCastNone) {
    for (const auto& [bx, by] : {std::pair{8, 8}, {1, 1}, {0, 0}, {33, 5}}) {
        auto object = EmptyObject(bx, by);
        // Cubes only in the stored-only column and row, and high bytes.
        for (int f = 0; f < FLOOR_COUNT; ++f) {
            if (bx >= 0 && bx < CELL_STORE) object->cells[bx][0][f] = 5;
            if (by >= 0 && by < CELL_STORE) object->cells[0][by][f] = 5;
            object->cells[0][0][f] = 0x300;
        }
        const FrameGeometry g = ShadedFrameGeometry(std::clamp(bx, 1, 32), std::clamp(by, 1, 32), 3);
        const std::vector<uint8_t> shadow = DrawGroundShadow(PackShadedScene(*object), MakeShadedCamera(30, 3), g, 112);
        EXPECT_EQ(shadow, std::vector<uint8_t>(size_t(g.width) * g.height, 0)) << bx << " x " << by;
    }
}

// No angle of the options puts a pixel centre's ground point on a cell's
// border often, so cameras made for it do: their centres fall on borders in
// whole rows and columns (of bases whose sides are odd or even as the camera
// needs), with each sign of the coefficients, and so of the nudge, and
// coefficients of 0, where the nudge's second term decides.
TEST(GroundShadow, GroundPointsOnBordersGoTheFacesWay) {
    constexpr int64_t S = SUBPIXELS;
    struct Camera {
        int64_t xu, xv, yu, yv;
    } cameras[] = {{S / 2, 0, 0, S / 4},          {-S / 2, 0, 0, -S / 4},         {0, -S / 2, S / 4, 0},
                   {0, S / 2, -S / 4, 0},         {S / 2, -S / 2, S / 2, S / 2},  {-S / 2, S / 2, -S / 2, -S / 2},
                   {S / 2, S / 2, -S / 2, S / 2}, {-S / 2, -S / 2, S / 2, -S / 2}};
    std::mt19937 random(9);
    for (const Camera& c : cameras) {
        int ties = 0, shaded = 0;
        for (const auto& [bx, by] : {std::pair{9, 8}, {8, 9}, {7, 7}, {12, 10}}) {
            const auto object = RandomObject(random, bx, by, 0.15);
            ShadedCamera camera = MakeShadedCamera(0, 1);
            camera.xu = c.xu, camera.xv = c.xv, camera.yu = c.yu, camera.yv = c.yv;
            const FrameGeometry g{80, 80, 40, 40};
            const std::vector<uint8_t> shadow = DrawGroundShadow(PackShadedScene(*object), camera, g, 200);
            const Wide det = Wide(c.xu) * c.yv - Wide(c.xv) * c.yu;
            for (int y = 0; y < g.height; ++y)
                for (int x = 0; x < g.width; ++x) {
                    const int64_t cx = (x - g.pivotX) * S + S / 2, cy = (y - g.pivotY) * S + S / 2;
                    const Wide u = Wide(cx) * c.yv - Wide(c.xv) * cy + Wide(bx) * det;
                    const Wide v = Wide(c.xu) * cy - Wide(c.yu) * cx + Wide(by) * det;
                    const GroundCell cell = WalkRayToGround(*object, camera, cx, cy);
                    const bool inBase = cell.i >= 0 && cell.j >= 0 && cell.i < bx && cell.j < by;
                    ties += inBase && (u % (2 * det) == 0 || v % (2 * det) == 0);
                    bool expected = false;
                    for (int f = 0; inBase && f < FLOOR_COUNT; ++f)
                        expected |= (object->cells[cell.i][cell.j][f] & 0xFF) != 0;
                    shaded += expected;
                    ASSERT_EQ(shadow[size_t(y) * g.width + x], expected ? 200 : 0)
                        << "camera " << c.xu << "," << c.xv << "," << c.yu << "," << c.yv << " base " << bx << " x "
                        << by << " pixel " << x << "," << y;
                }
        }
        EXPECT_GT(ties, 100) << "the camera puts no centres on borders";
        EXPECT_GT(shaded, 100);
    }
}

// The frames of one view through the pipeline against the reference frame:
// every layer the look asks for, and none that it does not.
void ExpectSpriteIsTheReference(const ObjectModel& object, const std::array<Rgb8, 256>& palette, double angle,
                                const SpriteLook& look) {
    const SpriteFrames set = DrawSpriteFrames({SpriteView{&object, &palette, angle}}, look, false);
    const FrameSize& size = set.size;
    const ReferencePixels expected =
        ReferenceShadedFrame(object, palette, angle, look, size.width, size.height, size.pivotX, size.pivotY);
    const SpriteFrame& frame = set.frames.at(0);
    const size_t pixels = size_t(size.width) * size.height;
    ASSERT_EQ(frame.colours.size(), 4 * pixels);
    ASSERT_EQ(frame.normals.size(), look.normals ? 4 * pixels : 0);
    ASSERT_EQ(frame.depths.size(), look.depths ? pixels : 0) << "depths kept only for the depth map";
    ASSERT_EQ(frame.shadow.size(), look.shadow ? pixels : 0);
    ASSERT_EQ(frame.sources.size(), look.sources ? pixels : 0);
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x) {
            const size_t p = size_t(y) * size.width + x;
            const std::string where = Where(angle, look.voxel, x, y);
            const std::array<uint8_t, 4> colour{frame.colours[4 * p], frame.colours[4 * p + 1],
                                                frame.colours[4 * p + 2], frame.colours[4 * p + 3]};
            ASSERT_EQ(colour, expected.colours[p]) << where;
            if (look.normals) {
                const std::array<uint8_t, 4> normal{frame.normals[4 * p], frame.normals[4 * p + 1],
                                                    frame.normals[4 * p + 2], frame.normals[4 * p + 3]};
                ASSERT_EQ(normal, expected.normals[p]) << where;
            }
            if (look.depths) {
                ASSERT_EQ(frame.depths[p], expected.depths[p]) << where;
            }
            if (look.shadow) {
                ASSERT_EQ(frame.shadow[p], expected.shadow[p]) << where;
            }
            if (look.sources) {
                ASSERT_EQ(frame.sources[p], expected.sources[p]) << where;
            }
        }
}

// The looks of the lines and outlines: each colour either way, with and
// without the maps beside them, and the sources.
std::vector<SpriteLook> ContourLooks() {
    std::vector<SpriteLook> looks;
    const auto add = [&looks](bool outline, bool outlineAuto, bool lines, bool linesAuto, bool maps) {
        SpriteLook look;
        look.outline = outline;
        look.outlineAuto = outlineAuto;
        look.outlineColour = Rgb8{0x10, 0x20, 0x30};
        look.lines = lines;
        look.linesAuto = linesAuto;
        look.lineColour = Rgb8{0xf0, 0x08, 0x80};
        look.normals = maps;
        look.depths = maps;
        look.shadow = maps;
        look.sources = true;
        looks.push_back(look);
    };
    add(true, true, true, true, false);
    add(true, false, true, false, true);
    add(false, false, true, true, true);
    add(true, true, false, false, true);
    add(true, true, true, false, false);
    add(true, false, true, true, false);
    return looks;
}

TEST(ContourLines, LinesAndOutlinesAreTheirDefinitionsOverTheWalk) {
    std::mt19937 random(4512);
    std::uniform_int_distribution<int> base(1, 20), voxel(1, 6), anyAngle(0, 359);
    std::uniform_real_distribution<double> density(0.05, 0.6), fraction(0, 360);
    const std::vector<SpriteLook> looks = ContourLooks();
    const double special[] = {0, 45, 90, 135, 180, 270, 15, 22.5};
    for (int round = 0; round < 48; ++round) {
        const int bx = base(random), by = base(random);
        const auto object = RandomObject(random, bx, by, density(random));
        const auto palette = RandomPalette(random);
        SpriteLook look = looks[round % looks.size()];
        look.voxel = round % 12 == 11 ? 16 : round % 12 == 10 ? 9 : voxel(random);
        const double angle = round < 8 ? special[round] : round % 2 ? fraction(random) : anyAngle(random);
        SCOPED_TRACE("base " + std::to_string(bx) + " x " + std::to_string(by) + ", look " +
                     std::to_string(round % looks.size()));
        ExpectSpriteIsTheReference(*object, palette, angle, look);
        if (HasFatalFailure()) return;
    }
}

// Every angle once, each at another voxel size and so another set of shade
// factors: the sources name every colour number 1..255 at every shade.
TEST(ContourLines, SourcesNameEveryColourAtEveryAngle) {
    std::mt19937 random(255);
    std::uniform_int_distribution<int> base(1, 5), value(1, 255);
    SpriteLook look;
    look.sources = true;
    for (int angle = 0; angle < 360; ++angle) {
        auto object = EmptyObject(base(random), base(random));
        for (int x = 0; x < object->baseX; ++x)
            for (int y = 0; y < object->baseY; ++y)
                for (int f = GROUND_FLOOR; f > GROUND_FLOOR - 3; --f)
                    if ((x + y + f + angle) % 3 != 0) object->cells[x][y][f] = int16_t(value(random));
        look.voxel = 1 + (angle * 5) % 16;
        const auto palette = RandomPalette(random);
        ExpectSpriteIsTheReference(*object, palette, angle + (angle % 4) * 0.25, look);
        if (HasFatalFailure()) return;
    }
}

// A cube high above the ground with nothing below it: its shadow lies far
// below what covers the frame, and a crop keeps it whole.
TEST(ContourLines, ACropHoldsTheShadow) {
    auto object = EmptyObject(10, 10);
    object->cells[4][5][GROUND_FLOOR - 20] = 3;
    object->cells[5][5][GROUND_FLOOR - 21] = 4;
    std::array<Rgb8, 256> palette{};
    palette.fill(Rgb8{200, 100, 50});
    SpriteLook look;
    look.shadow = true;
    const std::vector<SpriteView> views = {{object.get(), &palette, 0}, {object.get(), &palette, 100}};
    const SpriteFrames set = DrawSpriteFrames(views, look, true);
    const int width = set.size.width;
    int colourBottom = -1, shadowTop = set.size.height, shadowBottom = -1;
    for (const SpriteFrame& frame : set.frames)
        for (int y = 0; y < set.size.height; ++y)
            for (int x = 0; x < width; ++x) {
                const size_t p = size_t(y) * width + x;
                const bool inBox = x >= set.box.left && y >= set.box.top && x < set.box.left + set.box.width &&
                                   y < set.box.top + set.box.height;
                if (frame.colours[4 * p + 3] != 0) colourBottom = std::max(colourBottom, y);
                if (frame.shadow[p] == 0) continue;
                EXPECT_TRUE(inBox) << x << "," << y;
                shadowTop = std::min(shadowTop, y);
                shadowBottom = std::max(shadowBottom, y);
            }
    EXPECT_GT(shadowTop, colourBottom) << "the shadow lies below the cubes";
    EXPECT_EQ(set.box.top + set.box.height - 1, shadowBottom) << "the box ends with the shadow";
}

}  // namespace
