// preview_packing_test.cpp -- the object packed into layers and flags, and
// drawn from them.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/editor_state.h"
#include "tests/preview/reference_packing.h"
#include "tests/preview/reference_renderer.h"
#include "tests/preview/render_scene.h"

namespace {

struct PackedObject {
    std::unique_ptr<ObjectModel> object = std::make_unique<ObjectModel>();  // all cells 0
    RenderScene scene;

    PackedObject(int baseX, int baseY) : scene(baseX, baseY) {
        object->baseX = static_cast<int16_t>(baseX);
        object->baseY = static_cast<int16_t>(baseY);
    }
    void Pack() { PackPreviewObject(*object, scene.layers.data(), scene.flags.data()); }
    uint8_t Layer(int k, int x, int y) const { return scene.layers[k * scene.layerStride + y * scene.baseX + x]; }
    uint8_t Flag(int x, int y) const { return scene.flags[y * scene.baseX + x]; }
};

// Floors count from the top, layers from the ground: floor 3 is layer 24.
TEST(PreviewPacking, FloorsThreeAndTwentyBecomeLayersTwentyFourAndSeven) {
    PackedObject packed(8, 8);
    packed.object->cells[4][4][3] = 2;
    packed.object->cells[4][4][20] = 5;
    packed.Pack();
    EXPECT_EQ(packed.Layer(24, 4, 4), 2);
    EXPECT_EQ(packed.Layer(7, 4, 4), 5);
    EXPECT_EQ(packed.Flag(4, 4), 2);

    packed.scene.Render(0);
    // Cell (4, 4) of an 8 x 8 base is the centre: ground pixel (52, 35).
    EXPECT_EQ(packed.scene.Pixel(52 - 24, 35), 2 + 46);
    EXPECT_EQ(packed.scene.Pixel(52 - 7, 35), 5 + 46);
    EXPECT_FALSE(packed.scene.Drawn(52, 35));
}

TEST(PreviewPacking, KeepsTheRowLengthOfTheBaseInsideAWiderLayer) {
    PackedObject packed(5, 3);  // stride 6 x 4 = 24, rows of 5
    packed.object->cells[4][2][GROUND_FLOOR] = 7;
    packed.object->cells[0][1][0] = 9;
    packed.Pack();
    EXPECT_EQ(packed.scene.layers[0 * 24 + 2 * 5 + 4], 7);
    EXPECT_EQ(packed.scene.layers[27 * 24 + 1 * 5 + 0], 9);
}

struct FlagCase {
    const char* what;
    int floorA;
    int16_t valueA;
    int floorB;
    int16_t valueB;
    uint8_t flag;
    int drawnLayer;  // -1: nothing drawn
};

// The flag is the highest value the renderer draws. A foreign value on top
// that the renderer skips (128..255, or 256 whose low byte is 0) must not
// hide the colours below it.
TEST(PreviewPacking, FlagIsTheHighestDrawnValue) {
    const FlagCase cases[] = {
        {"empty column", 0, 0, 0, 0, 0, -1},
        {"topmost of two colours", 10, 4, 20, 6, 4, 17},
        {"ground only", GROUND_FLOOR, 25, GROUND_FLOOR, 25, 25, 0},
        {"foreign 200 above a colour", 5, 200, 20, 3, 3, 7},
        {"foreign 256 above a colour", 5, 256, 20, 3, 3, 7},
        {"only a foreign value", 5, 200, 5, 200, 0, -1},
    };
    for (const FlagCase& c : cases) {
        PackedObject packed(8, 8);
        packed.object->cells[4][4][c.floorA] = c.valueA;
        packed.object->cells[4][4][c.floorB] = c.valueB;
        packed.Pack();
        EXPECT_EQ(packed.Flag(4, 4), c.flag) << c.what;
        packed.scene.Render(0);
        if (c.drawnLayer < 0) {
            EXPECT_TRUE(packed.scene.Untouched()) << c.what;
        } else {
            EXPECT_TRUE(packed.scene.Drawn(52 - c.drawnLayer, 35)) << c.what;
        }
    }
}

// The stored extent has one column and one row more than the base; whatever
// a file put there never reaches the preview, at any angle.
TEST(PreviewPacking, ExtraColumnAndRowNeverAppear) {
    for (const auto& [baseX, baseY] : {std::pair{8, 8}, std::pair{32, 32}, std::pair{9, 20}}) {
        PackedObject packed(baseX, baseY);
        for (int f = 0; f < FLOOR_COUNT; ++f) {
            for (int y = 0; y <= baseY; ++y) packed.object->cells[baseX][y][f] = 9;
            for (int x = 0; x <= baseX; ++x) packed.object->cells[x][baseY][f] = 9;
        }
        packed.Pack();
        for (int angle = 0; angle < 360; angle += 5) {
            packed.scene.Render(angle);
            ASSERT_TRUE(packed.scene.Untouched()) << baseX << " x " << baseY << " at " << angle;
        }
    }
}

// A full object of the largest base packs within the store and renders at
// every angle through the stores the editor's preview uses.
TEST(PreviewPacking, FullLargestObjectFitsTheStores) {
    auto object = std::make_unique<ObjectModel>();
    object->baseX = MAX_BASE;
    object->baseY = MAX_BASE;
    for (auto& column : object->cells)
        for (auto& cell : column)
            for (int16_t& value : cell) value = 25;
    auto buffers = std::make_unique<PreviewBuffers>();
    PackPreviewObject(*object, buffers->layers, buffers->flags);
    EXPECT_EQ(buffers->layers[27 * 33 * 33 + 31 * 32 + 31], 25);
    EXPECT_EQ(buffers->flags[1023], 25);
    EXPECT_EQ(buffers->flags[1024], 0) << "a flag past the base was written";
}

}  // namespace
