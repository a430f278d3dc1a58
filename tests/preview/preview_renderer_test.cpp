// preview_renderer_test.cpp -- one frame of the turning preview: projection,
// rounding, painter's order, flags, colours, extents and the background copy.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "model/object_model.h"
#include "preview/trig_tables.h"
#include "tests/preview/reference_packing.h"
#include "tests/preview/reference_renderer.h"
#include "tests/preview/render_scene.h"

namespace {

constexpr int GROUND_ROW = 52;     // row of the base centre on layer 0
constexpr int CENTRE_COLUMN = 35;  // column of the base centre

// The record as start-up makes it, over an object packed into its buffers:
// one voxel lands on the pixel and in the colour the box shows, and exactly
// the 3000 words of the box are copied. A wrong start-up word (tables
// swapped, another offset, row length, view height, copy count or buffer)
// moves, recolours or loses the voxel, or copies too much or too little.
TEST(PreviewStartupParams, DrawTheBoxAsTheEditorShowsIt) {
    BuildTrigTables();
    auto object = std::make_unique<ObjectModel>();
    object->baseX = 9;  // centre cell 4
    object->baseY = 9;
    object->cells[6][4][GROUND_FLOOR - 3] = 5;  // dx = +2, dy = 0, layer 3
    auto buffers = std::make_unique<PreviewBuffers>();
    PackPreviewObject(*object, buffers->layers, buffers->flags);

    constexpr int COPIED = 2 * PREVIEW_COPY_WORDS;
    std::vector<uint8_t> background(COPIED);
    for (int i = 0; i < COPIED; ++i) background[i] = static_cast<uint8_t>(1 + i % 13);  // never 51
    std::vector<uint8_t> target(COPIED + 64, 0xA5);
    PreviewParams params = StartupPreviewParams(background.data(), target.data(), *buffers);
    params.baseX = object->baseX;
    params.baseY = object->baseY;
    params.angle = 30;  // sine 256, cosine 443
    PreviewRenderer(params);

    // P = 2 * 256 = 512 rounds to row 1 below the centre's 52, Q = 2 * 443 =
    // 886 to column 2 right of 35; layer 3 stands three rows higher.
    const int voxelByte = 4 + (52 + 1 - 3) * 71 + (35 + 2);
    EXPECT_EQ(target[voxelByte], 5 + 46);
    target[voxelByte] = background[voxelByte];
    EXPECT_TRUE(std::equal(background.begin(), background.end(), target.begin())) << "another pixel was drawn";
    EXPECT_TRUE(std::all_of(target.begin() + COPIED, target.end(), [](uint8_t b) { return b == 0xA5; }))
        << "more than the box was copied";
}

TEST(PreviewProjection, GroundVoxelOfCellZeroAtAngleZero) {
    RenderScene scene(8, 8);
    scene.Set(0, 0, 0, 1);
    scene.Render(0);
    // P = -2048 rounds to -4: row 48; Q = -2048: column 31.
    EXPECT_EQ(scene.target[4 + 48 * 71 + 31], 47);
    scene.target[4 + 48 * 71 + 31] = RenderScene::BACKGROUND;
    EXPECT_TRUE(scene.Untouched()) << "a pixel besides (48, 31) was drawn";
}

// A growing angle turns the object clockwise: at 90 the x axis points down
// the screen and the y axis to the left.
TEST(PreviewProjection, QuarterTurnSendsXDownAndYLeft) {
    RenderScene scene(9, 9);  // odd: the centre is the middle cell 4
    scene.Set(6, 4, 0, 1);    // dx = +2
    scene.Set(4, 7, 0, 2);    // dy = +3
    scene.Render(90);
    EXPECT_EQ(scene.Pixel(GROUND_ROW + 2, CENTRE_COLUMN), 47);
    EXPECT_EQ(scene.Pixel(GROUND_ROW, CENTRE_COLUMN - 3), 48);
}

struct RoundingCase {
    const char* what;
    int32_t sine;
    int32_t cosine;
    int x;  // on an 8 x 8 base, so dx = x - 4 and dy = 0
    int row;
    int column;
};

// The products are rounded by +256 and an arithmetic shift: halves go up.
TEST(PreviewProjection, RoundsHalvesUpwards) {
    const RoundingCase cases[] = {
        {"P = -256 -> 0", 256, 0, 3, GROUND_ROW + 0, CENTRE_COLUMN},
        {"P = 255 -> 0", 255, 0, 5, GROUND_ROW + 0, CENTRE_COLUMN},
        {"P = 256 -> 1", 256, 0, 5, GROUND_ROW + 1, CENTRE_COLUMN},
        {"P = -257 -> -1", 257, 0, 3, GROUND_ROW - 1, CENTRE_COLUMN},
        {"Q = -256 -> 0", 0, 256, 3, GROUND_ROW, CENTRE_COLUMN + 0},
        {"Q = 255 -> 0", 0, 255, 5, GROUND_ROW, CENTRE_COLUMN + 0},
        {"Q = 256 -> 1", 0, 256, 5, GROUND_ROW, CENTRE_COLUMN + 1},
        {"Q = -257 -> -1", 0, 257, 3, GROUND_ROW, CENTRE_COLUMN - 1},
    };
    for (const RoundingCase& c : cases) {
        RenderScene scene(8, 8);
        const FixedTables tables(c.sine, c.cosine);
        tables.Use(scene.params);
        scene.Set(c.x, 4, 0, 1);
        scene.Render(0);
        EXPECT_EQ(scene.Pixel(c.row, c.column), 47) << c.what;
    }
}

// With the true tables the quadrant boundaries cannot show the order (at a
// multiple of 90 the rows of a frame depend on x or on y alone). Tables that
// project like angle 0 (rows follow y) or like angle 90 (rows follow x) at
// every index make the voxel drawn last visible: two voxels of neighbouring
// columns, one a layer higher, land on the same pixel.
bool DrawsUpwards(int angle, bool alongX) {
    RenderScene scene(8, 8);
    const FixedTables tables(alongX ? 512 : 0, alongX ? 0 : 512);
    tables.Use(scene.params);
    scene.Set(2, 2, 0, 1);  // the lower-index column, ground layer
    if (alongX) {
        scene.Set(3, 2, 1, 2);  // next x, one layer up: the same pixel
    } else {
        scene.Set(2, 3, 1, 2);  // next y, one layer up: the same pixel
    }
    scene.Render(angle);
    const int row = GROUND_ROW - 2;
    const int column = alongX ? CENTRE_COLUMN + 2 : CENTRE_COLUMN - 2;
    EXPECT_TRUE(scene.Drawn(row, column)) << "angle " << angle;
    return scene.Pixel(row, column) == 48;  // the higher index was drawn last
}

struct OrderCase {
    int angle;
    bool xUp;
    bool yUp;
};

TEST(PreviewTraversal, FollowsTheQuadrantWithBoundariesInTheEarlierRow) {
    const OrderCase cases[] = {
        {0, true, true},     {45, true, true},   {90, true, true},    {91, true, false},
        {135, true, false},  {180, true, false}, {181, false, false}, {225, false, false},
        {270, false, false}, {271, false, true}, {315, false, true},  {359, false, true},
    };
    for (const OrderCase& c : cases) {
        EXPECT_EQ(DrawsUpwards(c.angle, true), c.xUp) << "x order at " << c.angle;
        EXPECT_EQ(DrawsUpwards(c.angle, false), c.yUp) << "y order at " << c.angle;
    }
}

// With the true tables the nearer column covers the farther one. At 45 the
// centre column's layer 1 and layer 2 of the column in front of it, (5, 5)
// with P = 724 rounding to row 53, share the pixel (51, 35).
TEST(PreviewTraversal, NearerColumnCoversFartherOne) {
    RenderScene scene(8, 8);
    scene.Set(4, 4, 1, 1);
    scene.Set(5, 5, 2, 4);
    scene.Render(45);
    EXPECT_EQ(scene.Pixel(51, 35), 50);
}

struct FlagCase {
    uint8_t flag;
    bool drawn;
};

TEST(PreviewColumnFlags, OnlyFlagsOfOneAndMoreCount) {
    const FlagCase cases[] = {{0, false}, {128, false}, {255, false}, {1, true}, {127, true}};
    for (const FlagCase& c : cases) {
        RenderScene scene(8, 8);
        scene.FillAll(5);
        for (uint8_t& flag : scene.flags) flag = c.flag;
        scene.Render(30);
        EXPECT_EQ(!scene.Untouched(), c.drawn) << "flag " << int(c.flag);
    }
}

TEST(PreviewColumnFlags, SetFlagWithEmptyLayersDrawsNothing) {
    RenderScene scene(8, 8);
    for (uint8_t& flag : scene.flags) flag = 1;
    scene.Render(30);
    EXPECT_TRUE(scene.Untouched());
}

struct ColourCase {
    uint8_t value;
    uint16_t offset;
    int pixel;  // -1: not drawn
};

TEST(PreviewColours, AddTheOffsetModulo256AndSkipSignedNegatives) {
    const ColourCase cases[] = {
        {1, 46, 47},   {25, 46, 71},  {127, 46, 173}, {0, 46, -1},       {128, 46, -1},
        {200, 46, -1}, {255, 46, -1}, {100, 200, 44}, {1, 46 + 256, 47},
    };
    for (const ColourCase& c : cases) {
        RenderScene scene(8, 8);
        scene.params.colourOffset = c.offset;
        scene.Set(4, 4, 0, c.value);
        scene.Render(0);
        if (c.pixel < 0) {
            EXPECT_TRUE(scene.Untouched()) << "byte " << int(c.value);
        } else {
            EXPECT_EQ(scene.Pixel(GROUND_ROW, CENTRE_COLUMN), c.pixel) << "byte " << int(c.value);
        }
    }
}

struct Extent {
    int firstRow = 1000, lastRow = -1, firstColumn = 1000, lastColumn = -1;
    void Add(int row, int column) {
        firstRow = std::min(firstRow, row);
        lastRow = std::max(lastRow, row);
        firstColumn = std::min(firstColumn, column);
        lastColumn = std::max(lastColumn, column);
    }
};

// Renders a full object at every angle of the given step and gathers the
// bounding box of all drawn pixels; checks the guard after every frame.
Extent FullObjectExtent(int baseX, int baseY, int step) {
    RenderScene scene(baseX, baseY);
    scene.FillAll(1);
    Extent extent;
    for (int angle = 0; angle < 360; angle += step) {
        scene.Render(angle);
        EXPECT_TRUE(scene.GuardIntact()) << baseX << " x " << baseY << " at " << angle;
        for (int row = 0; row < RenderScene::HEIGHT; ++row)
            for (int column = 0; column < RenderScene::WIDTH; ++column)
                if (scene.Drawn(row, column)) extent.Add(row, column);
    }
    return extent;
}

TEST(PreviewExtents, EightByEightOverAFullTurn) {
    const Extent e = FullObjectExtent(8, 8, 5);
    EXPECT_EQ(e.firstRow, 19);
    EXPECT_EQ(e.lastRow, 58);
    EXPECT_EQ(e.firstColumn, 29);
    EXPECT_EQ(e.lastColumn, 41);
}

TEST(PreviewExtents, ThirtyTwoByThirtyTwoOverAFullTurn) {
    const Extent e = FullObjectExtent(32, 32, 5);
    EXPECT_EQ(e.firstRow, 2);
    EXPECT_EQ(e.lastRow, 75);
    EXPECT_EQ(e.firstColumn, 12);
    EXPECT_EQ(e.lastColumn, 58);
}

// Nothing outside rows 2..75 and columns 12..58 differs from the background.
bool OnlyInsideLargestExtent(const RenderScene& scene) {
    for (int row = 0; row < RenderScene::HEIGHT; ++row) {
        const uint8_t* drawn = &scene.target[4 + row * RenderScene::WIDTH];
        const uint8_t* clean = &scene.background[4 + row * RenderScene::WIDTH];
        if (row < 2 || row > 75) {
            if (std::memcmp(drawn, clean, RenderScene::WIDTH) != 0) return false;
        } else if (std::memcmp(drawn, clean, 12) != 0 || std::memcmp(drawn + 59, clean + 59, 12) != 0) {
            return false;
        }
    }
    return true;
}

// Every base the renderer accepts, at every angle, stays inside the extents
// of the largest base, so off the frame of the 71 x 81 box. The buffers are
// exactly as large as each base needs (over-reads show in the sanitizer build).
// Each base takes 72 angles, shifted by its size so all 360 degrees are met.
TEST(PreviewExtents, EveryBaseAndAngleStaysInsideTheBox) {
    for (int baseX = 1; baseX <= 32; ++baseX) {
        for (int baseY = 1; baseY <= 32; ++baseY) {
            RenderScene scene(baseX, baseY);
            scene.FillAll(1);
            for (int angle = (baseX + 2 * baseY) % 5; angle < 360; angle += 5) {
                scene.Render(angle);
                ASSERT_TRUE(OnlyInsideLargestExtent(scene) && scene.GuardIntact())
                    << baseX << " x " << baseY << " at " << angle;
            }
        }
    }
}

TEST(PreviewFrames, SameAngleGivesTheSameImage) {
    RenderScene scene(13, 21);
    for (int x = 0; x < 13; ++x)
        for (int y = 0; y < 21; ++y) scene.Set(x, y, (x * 7 + y) % 28, uint8_t(1 + (x + y) % 25));
    scene.Render(45);
    const std::vector<uint8_t> first = scene.target;
    scene.Render(200);
    ASSERT_NE(scene.target, first);
    scene.Render(45);
    EXPECT_EQ(scene.target, first);
}

// A base of 0 each way (possible from a file) leaves only the copy: the cell
// loops never start, so not even the buffers are touched.
TEST(PreviewFrames, EmptyBaseOnlyCopiesTheBackground) {
    const int bases[][2] = {{0, 8}, {8, 0}, {0, 0}};
    for (const auto& base : bases) {
        RenderScene scene(8, 8);
        scene.params.baseX = static_cast<int16_t>(base[0]);
        scene.params.baseY = static_cast<int16_t>(base[1]);
        scene.params.layerBuffer = nullptr;
        scene.params.columnFlags = nullptr;
        scene.Render(45);
        EXPECT_TRUE(scene.Untouched());
        EXPECT_TRUE(scene.GuardIntact());
    }
}

}  // namespace
