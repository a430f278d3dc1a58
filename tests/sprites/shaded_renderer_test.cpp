// shaded_renderer_test.cpp -- the shaded renderer against the ray walk, pixel
// by pixel: faces, colours, normals and depths over random objects, angles
// and voxel sizes, every base size, empty and foreign objects; the camera's
// 2:1 geometry; the frame that holds every angle; outlines.
#include "sprites/shaded_renderer.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <random>
#include <string>

#include "sprites/sprite_maps.h"
#include "tests/sprites/ray_walk.h"
#include "tests/sprites/reference_look.h"
#include "tests/support/test_objects.h"

namespace {

// Cells over the whole store (the stored-only column and row too, which must
// not show): mostly colours 1..25, some foreign values 26..255, some values
// whose high byte is set, denser near the ground.
std::unique_ptr<ObjectModel> RandomObject(std::mt19937& random, int baseX, int baseY, double density) {
    auto object = EmptyObject(baseX, baseY);
    std::uniform_real_distribution<double> unit(0, 1);
    std::uniform_int_distribution<int> colour(1, 25), foreign(26, 255), high(1, 127);
    for (int x = 0; x < CELL_STORE; ++x)
        for (int y = 0; y < CELL_STORE; ++y)
            for (int floor = 0; floor < FLOOR_COUNT; ++floor) {
                const double chance = density * (0.3 + 0.7 * floor / GROUND_FLOOR);
                if (unit(random) >= chance) continue;
                int value = unit(random) < 0.85 ? colour(random) : foreign(random);
                const double kind = unit(random);
                if (kind < 0.05)
                    value = high(random) << 8;  // low byte 0: empty
                else if (kind < 0.1)
                    value |= high(random) << 8;
                object->cells[x][y][floor] = static_cast<int16_t>(value);
            }
    return object;
}

std::array<Rgb8, 256> RandomPalette(std::mt19937& random) {
    std::array<Rgb8, 256> palette;
    std::uniform_int_distribution<int> channel(0, 255);
    for (Rgb8& c : palette) c = Rgb8{uint8_t(channel(random)), uint8_t(channel(random)), uint8_t(channel(random))};
    return palette;
}

std::string Where(int angle, int voxel, int x, int y) {
    return "angle " + std::to_string(angle) + " voxel " + std::to_string(voxel) + " pixel " + std::to_string(x) + "," +
           std::to_string(y);
}

// Every pixel of the frame at angle and voxel size against the ray walk
// through its centre, and a ring of two pixels around the frame, where the
// walk must meet nothing.
void ExpectFrameIsTheWalks(const ObjectModel& object, const std::array<Rgb8, 256>& palette, int angle, int voxel) {
    const ShadedCamera camera = MakeShadedCamera(angle, voxel);
    const int bx = std::max<int>(object.baseX, 1), by = std::max<int>(object.baseY, 1);
    const FrameGeometry geometry = ShadedFrameGeometry(bx, by, voxel);
    const FaceFrame frame = RenderFaceFrame(PackShadedScene(object), camera, geometry);
    ASSERT_EQ(frame.faces.size(), size_t(geometry.width) * geometry.height);
    const RgbaFrame colours = ShadedColours(frame, object, palette, {}, Rgb8{});
    const RgbaFrame normals = NormalColours(frame, {});
    const std::vector<uint16_t> depths = DepthSteps(frame);
    for (int y = -2; y < geometry.height + 2; ++y)
        for (int x = -2; x < geometry.width + 2; ++x) {
            const int64_t cx = (x - geometry.pivotX) * SUBPIXELS + SUBPIXELS / 2;
            const int64_t cy = (y - geometry.pivotY) * SUBPIXELS + SUBPIXELS / 2;
            const RayHit hit = WalkRay(object, camera, cx, cy);
            const bool inside = x >= 0 && y >= 0 && x < geometry.width && y < geometry.height;
            if (!inside) {
                ASSERT_FALSE(hit.hit) << "the frame cuts the object: " << Where(angle, voxel, x, y);
                continue;
            }
            const size_t p = size_t(y) * geometry.width + x;
            const uint8_t* colour = colours.pixels.data() + 4 * p;
            const uint8_t* normal = normals.pixels.data() + 4 * p;
            if (!hit.hit) {
                ASSERT_EQ(frame.faces[p], 0u) << Where(angle, voxel, x, y);
                ASSERT_EQ(colour[3], 0) << Where(angle, voxel, x, y);
                ASSERT_EQ(normal[3], 0) << Where(angle, voxel, x, y);
                ASSERT_EQ(depths[p], 65535) << Where(angle, voxel, x, y);
                continue;
            }
            ASSERT_EQ(frame.faces[p], FaceCode(hit.i, hit.j, hit.height, hit.face))
                << Where(angle, voxel, x, y) << ": the walk met cell " << hit.i << "," << hit.j << " height "
                << hit.height << " face " << int(hit.face);
            const int value = object.cells[hit.i][hit.j][GROUND_FLOOR - hit.height] & 0xFF;
            ASSERT_EQ((std::array<uint8_t, 4>{colour[0], colour[1], colour[2], colour[3]}),
                      ReferenceShade(palette[(46 + value) & 0xFF], angle, hit.face))
                << Where(angle, voxel, x, y);
            ASSERT_EQ((std::array<uint8_t, 4>{normal[0], normal[1], normal[2], normal[3]}),
                      ReferenceNormal(angle, hit.face))
                << Where(angle, voxel, x, y);
            ASSERT_EQ(depths[p], hit.depth) << Where(angle, voxel, x, y);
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

TEST(ShadedRenderer, EmptyObjectsDrawNothing) {
    struct Case {
        int baseX, baseY;
    } cases[] = {{8, 8}, {32, 32}, {1, 1}, {0, 0}, {33, 5}};
    for (const Case& c : cases) {
        auto object = EmptyObject(c.baseX, c.baseY);
        // Only the stored-only column and row hold cubes, and high bytes.
        for (int f = 0; f < FLOOR_COUNT; ++f) {
            if (c.baseX >= 0 && c.baseX < CELL_STORE) object->cells[c.baseX][0][f] = 5;
            if (c.baseY >= 0 && c.baseY < CELL_STORE) object->cells[0][c.baseY][f] = 5;
            object->cells[0][0][f] = 0x300;
        }
        const int bx = std::clamp(c.baseX, 1, 32), by = std::clamp(c.baseY, 1, 32);
        const FaceFrame frame =
            RenderFaceFrame(PackShadedScene(*object), MakeShadedCamera(45, 3), ShadedFrameGeometry(bx, by, 3));
        for (uint32_t code : frame.faces) ASSERT_EQ(code, 0u) << c.baseX << " x " << c.baseY;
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
    for (int voxel = 1; voxel <= 8; ++voxel) {
        auto object = EmptyObject(8, 8);
        object->cells[3][3][GROUND_FLOOR - 5] = 1;
        const FaceFrame frame =
            RenderFaceFrame(PackShadedScene(*object), MakeShadedCamera(45, voxel), ShadedFrameGeometry(8, 8, voxel));
        int left = frame.geometry.width, right = -1, top = 0;
        for (int y = 0; y < frame.geometry.height; ++y)
            for (int x = 0; x < frame.geometry.width; ++x) {
                if (frame.At(x, y) == 0) continue;
                left = std::min(left, x), right = std::max(right, x);
                top += CodeDirection(frame.At(x, y)) == FaceDirection::Top;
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
    const FaceFrame frame = RenderFaceFrame(PackShadedScene(*object), MakeShadedCamera(100, 2), g);
    const std::vector<uint8_t> outline = OutlinePixels(frame);
    const Rgb8 ink{1, 2, 3};
    const RgbaFrame colours = ShadedColours(frame, *object, palette, outline, ink);
    const RgbaFrame normals = NormalColours(frame, outline);
    int outlined = 0;
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x) {
            const auto covered = [&](int cx, int cy) {
                return cx >= 0 && cy >= 0 && cx < g.width && cy < g.height && frame.At(cx, cy) != 0;
            };
            const bool expected =
                !covered(x, y) && (covered(x - 1, y) || covered(x + 1, y) || covered(x, y - 1) || covered(x, y + 1));
            const size_t p = size_t(y) * g.width + x;
            ASSERT_EQ(outline[p] != 0, expected) << x << "," << y;
            if (!expected) continue;
            ++outlined;
            EXPECT_EQ((std::array<uint8_t, 4>{colours.pixels[4 * p], colours.pixels[4 * p + 1],
                                              colours.pixels[4 * p + 2], colours.pixels[4 * p + 3]}),
                      (std::array<uint8_t, 4>{1, 2, 3, 255}));
            EXPECT_EQ((std::array<uint8_t, 4>{normals.pixels[4 * p], normals.pixels[4 * p + 1],
                                              normals.pixels[4 * p + 2], normals.pixels[4 * p + 3]}),
                      (std::array<uint8_t, 4>{128, 128, 255, 255}));
            // The frame grew by one: no outline pixel lies on its edge
            // unless something covered the edge before.
            EXPECT_TRUE(x > 0 && y > 0 && x < g.width - 1 && y < g.height - 1);
        }
    EXPECT_GT(outlined, 0);
}

}  // namespace
