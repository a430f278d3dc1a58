// preview_scene_test.cpp -- frames drawn from the packed scene, byte for byte against PreviewRenderer.
//
// PreviewRenderer with the buffers of PackPreviewObject is the reference.
// It and each scene renderer the processor can run draw the same objects at
// all 360 angles into targets that start out stale and carry guard bytes past
// the copied region; the targets must agree in every byte, the guards
// included.
#include "preview/preview_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <numeric>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "model/object_model.h"
#include "preview/trig_tables.h"
#include "tests/preview/reference_packing.h"
#include "tests/preview/reference_renderer.h"

namespace {

constexpr int IMAGE_BYTES = 2 * PREVIEW_COPY_WORDS;  // what a frame copies
constexpr int GUARD_BYTES = 256;
constexpr uint8_t GUARD = 0xA5;
constexpr int BOX_WIDTH = PREVIEW_ROW_LENGTH;  // 71
constexpr int BOX_HEIGHT = 81;
constexpr int ANGLES = TRIG_TABLE_ENTRIES;

// The seed of every random object; PREVIEW_SCENE_SEED in the environment
// replaces it to repeat a failure seen with another seed.
uint32_t TestSeed() {
    static const uint32_t seed = [] {
        const char* given = std::getenv("PREVIEW_SCENE_SEED");
        const uint32_t value = given != nullptr ? static_cast<uint32_t>(std::strtoul(given, nullptr, 10)) : 20240611u;
        std::cout << "preview scene test seed: " << value << " (set PREVIEW_SCENE_SEED to change)\n";
        return value;
    }();
    return seed;
}

std::unique_ptr<ObjectModel> EmptyObject(int baseX, int baseY) {
    auto object = std::make_unique<ObjectModel>();
    std::memset(object.get(), 0, sizeof(ObjectModel));
    object->baseX = static_cast<int16_t>(baseX);
    object->baseY = static_cast<int16_t>(baseY);
    object->objectPresent = 1;
    return object;
}

// A clean box whose bytes all differ from their neighbours, with the 71 x 81
// header, so a copy that is short, shifted or skipped shows.
std::vector<uint8_t> Background() {
    std::vector<uint8_t> image(IMAGE_BYTES);
    for (int i = 0; i < IMAGE_BYTES; ++i) image[i] = static_cast<uint8_t>(i * 7 + 3);
    image[0] = BOX_WIDTH;
    image[1] = 0;
    image[2] = BOX_HEIGHT;
    image[3] = 0;
    return image;
}

// A target as the previous frame might have left it, followed by the guard.
std::vector<uint8_t> StaleTarget() {
    std::vector<uint8_t> image(IMAGE_BYTES + GUARD_BYTES, GUARD);
    for (int i = 0; i < IMAGE_BYTES; ++i) image[i] = static_cast<uint8_t>(i * 13 + 200);
    return image;
}

// Where two targets first differ, in words a reader can find in the box.
testing::AssertionResult SameImage(const std::vector<uint8_t>& expected, const std::vector<uint8_t>& actual) {
    const auto mismatch = std::mismatch(expected.begin(), expected.end(), actual.begin());
    if (mismatch.first == expected.end()) return testing::AssertionSuccess();
    const int at = static_cast<int>(mismatch.first - expected.begin());
    testing::AssertionResult failure = testing::AssertionFailure();
    if (at < 4) {
        failure << "header byte " << at;
    } else if (at < IMAGE_BYTES) {
        const int pixel = at - 4;
        failure << "pixel (row " << pixel / BOX_WIDTH << ", column " << pixel % BOX_WIDTH << ")";
    } else {
        failure << "guard byte " << at - IMAGE_BYTES;
    }
    return failure << ": expected " << int(*mismatch.first) << ", drawn " << int(*mismatch.second);
}

// The reference routine with buffers exactly as large as the base needs.
class ReferenceRenderer {
public:
    explicit ReferenceRenderer(const ObjectModel& object)
        : layers_(static_cast<size_t>(PREVIEW_LAYERS) * (object.baseX + 1) * (object.baseY + 1)),
          flags_(static_cast<size_t>(object.baseX) * object.baseY) {
        if (object.baseX > 0 && object.baseY > 0) PackPreviewObject(object, layers_.data(), flags_.data());
        params_.baseX = object.baseX;
        params_.baseY = object.baseY;
    }
    void Render(int angle, const std::vector<uint8_t>& background, std::vector<uint8_t>& target) {
        PreviewParams params = StartupPreviewParams(background.data(), target.data(), unusedBuffers_);
        params.layerBuffer = layers_.data();
        params.columnFlags = flags_.data();
        params.baseX = params_.baseX;
        params.baseY = params_.baseY;
        params.angle = static_cast<int16_t>(angle);
        PreviewRenderer(params);
    }

private:
    std::vector<uint8_t> layers_;
    std::vector<uint8_t> flags_;
    PreviewParams params_{};
    // The start-up record points at a pair of stores; the exact buffers above replace them.
    static inline PreviewBuffers unusedBuffers_;
};

// RenderPreviewScene, and each renderer it chooses from, checked alone on
// every processor that has it: the portable one everywhere, the AVX2 and
// AVX-512 ones where the processor has those instructions.
struct RendererCase {
    const char* name;
    std::optional<SceneRenderer> renderer;  // none: RenderPreviewScene
};

// Names the renderer in a failure's parameter line.
void PrintTo(const RendererCase& c, std::ostream* out) { *out << c.name; }

const RendererCase RENDERER_CASES[] = {
    {"RenderPreviewScene", std::nullopt},
    {"Portable", SceneRenderer::Portable},
    {"Avx2", SceneRenderer::Avx2},
    {"Avx512", SceneRenderer::Avx512},
};

// Draws the object with the reference and with the renderer at every angle,
// each into its own target kept from frame to frame, and compares the targets
// after each frame.
class SceneRendererTest : public testing::TestWithParam<RendererCase> {
protected:
    void SetUp() override {
        BuildTrigTables();
        const RendererCase& c = GetParam();
        if (c.renderer && !SceneRendererAvailable(*c.renderer)) {
            GTEST_SKIP() << "this processor cannot run the " << c.name << " scene renderer";
        }
    }

    static void Render(const PreviewScene& scene, int angle, const uint8_t* background, uint8_t* target) {
        const RendererCase& c = GetParam();
        if (c.renderer) {
            RenderPreviewSceneWith(*c.renderer, scene, angle, background, target);
        } else {
            RenderPreviewScene(scene, angle, background, target);
        }
    }

    static void ExpectSameFramesAtEveryAngle(const ObjectModel& object, const std::string& what) {
        auto scene = std::make_unique<PreviewScene>();
        PackPreviewScene(object.baseX, object.baseY, object.cells, *scene);
        ReferenceRenderer reference(object);
        const std::vector<uint8_t> background = Background();
        std::vector<uint8_t> expected = StaleTarget();
        std::vector<uint8_t> actual = StaleTarget();
        for (int angle = 0; angle < ANGLES; ++angle) {
            reference.Render(angle, background, expected);
            Render(*scene, angle, background.data(), actual.data());
            ASSERT_TRUE(SameImage(expected, actual))
                << what << ", " << object.baseX << " x " << object.baseY << " at " << angle;
        }
    }
};

INSTANTIATE_TEST_SUITE_P(EachRenderer, SceneRendererTest, testing::ValuesIn(RENDERER_CASES),
                         [](const testing::TestParamInfo<RendererCase>& param) { return param.param.name; });

// The tests of the packed scene itself.
class PreviewSceneTest : public testing::Test {
protected:
    void SetUp() override { BuildTrigTables(); }
};

// What a random object is made of. A column (x, y) holds anything with
// columnChance, each of its floors then with floorChance; a set floor is a
// colour 1..25, a foreign byte 26..255 or a value outside 0..255 (whose low
// byte may be anything) in the proportions of the three weights.
struct ObjectKind {
    const char* name;
    double columnChance;
    double floorChance;
    int colourWeight;
    int foreignWeight;
    int wideWeight;
};

const ObjectKind OBJECT_KINDS[] = {
    {"sparse colours", 0.15, 0.10, 1, 0, 0},  {"sparse mixed", 0.30, 0.25, 2, 1, 1},
    {"half full mixed", 0.60, 0.50, 1, 1, 1}, {"dense colours with holes", 1.00, 0.85, 1, 0, 0},
    {"dense mixed", 0.95, 0.90, 4, 1, 1},     {"foreign only", 0.80, 0.60, 0, 1, 1},
    {"full colours", 1.00, 1.00, 1, 0, 0},
};

int16_t RandomValue(const ObjectKind& kind, std::mt19937& random) {
    std::discrete_distribution<int> pick(
        {double(kind.colourWeight), double(kind.foreignWeight), double(kind.wideWeight)});
    switch (pick(random)) {
        case 0:
            return static_cast<int16_t>(std::uniform_int_distribution<int>(1, 25)(random));
        case 1:
            return static_cast<int16_t>(std::uniform_int_distribution<int>(26, 255)(random));
        default: {
            // Above 255 or below 0: the low byte is 0, a colour, foreign, ...
            const int value = std::uniform_int_distribution<int>(256, 32767)(random);
            return static_cast<int16_t>(std::bernoulli_distribution(0.25)(random) ? -value : value);
        }
    }
}

// Fills the whole store, the extra column x = baseX and row y = baseY too:
// neither renderer may show them.
std::unique_ptr<ObjectModel> RandomObject(int baseX, int baseY, const ObjectKind& kind, std::mt19937& random) {
    auto object = EmptyObject(baseX, baseY);
    std::bernoulli_distribution column(kind.columnChance);
    std::bernoulli_distribution floor(kind.floorChance);
    for (int x = 0; x < CELL_STORE; ++x)
        for (int y = 0; y < CELL_STORE; ++y) {
            if (!column(random)) continue;
            for (int f = 0; f < FLOOR_COUNT; ++f)
                if (floor(random)) object->cells[x][y][f] = RandomValue(kind, random);
        }
    return object;
}

// Bases in which every size 1..32 appears along x and along y: size n along
// x meets a shuffled partner along y. The corners of the range and a few
// lopsided and middle sizes come too.
std::vector<std::pair<int, int>> TestBases(std::mt19937& random) {
    std::vector<int> partner(MAX_BASE);
    std::iota(partner.begin(), partner.end(), 1);
    std::shuffle(partner.begin(), partner.end(), random);
    std::vector<std::pair<int, int>> bases;
    for (int n = 1; n <= MAX_BASE; ++n) bases.emplace_back(n, partner[n - 1]);
    for (const auto& corner : {std::pair{1, 1}, std::pair{1, 32}, std::pair{32, 1}, std::pair{32, 32}, std::pair{8, 8},
                               std::pair{2, 31}, std::pair{31, 2}})
        bases.push_back(corner);
    return bases;
}

// Every kind of object on every test base, at all 360 angles.
TEST_P(SceneRendererTest, RandomObjectsMatchTheRendererOfTodayAtEveryAngle) {
    const uint32_t seed = TestSeed();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    for (const auto& [baseX, baseY] : TestBases(random)) {
        for (const ObjectKind& kind : OBJECT_KINDS) {
            const auto object = RandomObject(baseX, baseY, kind, random);
            ExpectSameFramesAtEveryAngle(*object, kind.name);
            if (HasFatalFailure()) return;
        }
    }
}

// Objects made to stress the overwriting: voxels a nearer column leaves empty
// (0, a foreign byte, a wide value with low byte 0 or 128..255) must let the
// farther columns show through, at every angle.
struct PatternCase {
    const char* what;
    int baseX;
    int baseY;
    int16_t (*value)(int x, int y, int floor);  // for the editable extent
};

const PatternCase PATTERN_CASES[] = {
    {"alternate floors, shifted per column", 32, 32,
     [](int x, int y, int f) -> int16_t { return (x + y + f) % 2 == 0 ? int16_t(1 + (x + f) % 25) : int16_t(0); }},
    {"every third floor foreign", 32, 32,
     [](int x, int y, int f) -> int16_t { return (f + x) % 3 == 0 ? int16_t(130 + y) : int16_t(1 + (y + f) % 25); }},
    {"wide values with empty low bytes in front", 17, 23,
     [](int x, int y, int f) -> int16_t {
         return (x * y + f) % 4 == 0 ? int16_t(256 * (1 + f)) : int16_t(3 + x % 20);
     }},
    {"only the top floor", 32, 32,
     [](int x, int y, int f) -> int16_t { return f == 0 ? int16_t(1 + (x * 3 + y) % 25) : 0; }},
    {"only the ground floor", 32, 32,
     [](int x, int y, int f) -> int16_t { return f == GROUND_FLOOR ? int16_t(1 + (x + 5 * y) % 25) : 0; }},
    {"one column in the middle", 9, 9,
     [](int x, int y, int f) -> int16_t { return x == 4 && y == 4 ? int16_t(f + 1) : 0; }},
    {"walls on the rim only", 32, 32,
     [](int x, int y, int f) -> int16_t {
         const bool rim = x == 0 || y == 0 || x == 31 || y == 31;
         return rim ? int16_t(1 + (x + y + f) % 25) : 0;
     }},
    {"checkerboard of full and empty columns", 31, 32,
     [](int x, int y, int f) -> int16_t { return (x + y) % 2 == 0 ? int16_t(1 + f % 25) : 0; }},
    {"highest byte values 127 and 128", 20, 20,
     [](int x, int y, int f) -> int16_t { return (x + y + f) % 2 == 0 ? int16_t(127) : int16_t(128); }},
};

TEST_P(SceneRendererTest, PatternedObjectsMatchTheRendererOfTodayAtEveryAngle) {
    for (const PatternCase& c : PATTERN_CASES) {
        auto object = EmptyObject(c.baseX, c.baseY);
        for (int x = 0; x < c.baseX; ++x)
            for (int y = 0; y < c.baseY; ++y)
                for (int f = 0; f < FLOOR_COUNT; ++f) object->cells[x][y][f] = c.value(x, y, f);
        ExpectSameFramesAtEveryAngle(*object, c.what);
    }
}

// A base outside 1..32 (0 after loading a file, or worse) packs to the empty
// scene: the frame is the background copy and not a byte more.
TEST_P(SceneRendererTest, EmptyBasesOnlyCopyTheBackground) {
    const std::pair<int, int> bases[] = {{0, 8}, {8, 0}, {0, 0}, {-1, 8}, {8, -3}, {33, 8}, {8, 33}, {33, 33}};
    const std::vector<uint8_t> background = Background();
    std::vector<uint8_t> expected = StaleTarget();
    std::copy(background.begin(), background.end(), expected.begin());
    for (const auto& [baseX, baseY] : bases) {
        // Colours everywhere in the store, so drawing anything would show.
        auto object = EmptyObject(0, 0);
        for (auto& column : object->cells)
            for (auto& cell : column)
                for (int16_t& value : cell) value = 9;
        auto scene = std::make_unique<PreviewScene>();
        PackPreviewScene(baseX, baseY, object->cells, *scene);
        EXPECT_EQ(scene->baseX, 0) << baseX << " x " << baseY;
        EXPECT_EQ(scene->baseY, 0) << baseX << " x " << baseY;
        for (int angle : {0, 45, 90, 200, 359}) {
            std::vector<uint8_t> actual = StaleTarget();
            Render(*scene, angle, background.data(), actual.data());
            EXPECT_TRUE(SameImage(expected, actual)) << baseX << " x " << baseY << " at " << angle;
        }
    }
}

// The reference draws nothing but the copy for a base of 0 either way.
TEST_P(SceneRendererTest, ZeroBasesMatchTheRendererOfToday) {
    for (const auto& [baseX, baseY] : {std::pair{0, 8}, std::pair{8, 0}, std::pair{0, 0}}) {
        auto object = EmptyObject(baseX, baseY);
        object->cells[0][0][GROUND_FLOOR] = 5;
        ExpectSameFramesAtEveryAngle(*object, "zero base");
    }
}

// Packing again into a used scene leaves nothing of the earlier object: a
// smaller base, an emptier one, or none at all.
TEST_P(SceneRendererTest, RepackingReplacesTheEarlierObject) {
    struct RepackCase {
        const char* what;
        int baseX;
        int baseY;
        double columnChance;
    };
    const RepackCase cases[] = {
        {"smaller and sparse", 5, 7, 0.3},
        {"same base, nearly empty", 32, 32, 0.02},
        {"one cell", 1, 1, 1.0},
        {"no base", 0, 0, 1.0},
    };
    std::mt19937 random(TestSeed() + 1);
    const std::vector<uint8_t> background = Background();
    for (const RepackCase& c : cases) {
        auto used = std::make_unique<PreviewScene>();
        const ObjectKind full = {"full", 1.0, 1.0, 1, 0, 0};
        PackPreviewScene(32, 32, RandomObject(32, 32, full, random)->cells, *used);
        const ObjectKind kind = {c.what, c.columnChance, 0.5, 1, 0, 0};
        const auto object = RandomObject(c.baseX, c.baseY, kind, random);
        PackPreviewScene(c.baseX, c.baseY, object->cells, *used);
        auto fresh = std::make_unique<PreviewScene>();
        PackPreviewScene(c.baseX, c.baseY, object->cells, *fresh);
        for (int angle = 0; angle < ANGLES; angle += 7) {
            std::vector<uint8_t> expected = StaleTarget();
            std::vector<uint8_t> actual = StaleTarget();
            Render(*fresh, angle, background.data(), expected.data());
            Render(*used, angle, background.data(), actual.data());
            ASSERT_TRUE(SameImage(expected, actual)) << c.what << " at " << angle;
        }
    }
}

// The packed layout: floor k of a cell is byte k, a drawn floor holds its
// palette entry and every other byte is 0.
TEST_F(PreviewSceneTest, PacksFloorsAsPaletteEntriesAndTheRestAsZero) {
    struct FloorCase {
        int16_t value;
        uint8_t packed;  // 0: not drawn
    };
    const FloorCase cases[] = {
        {1, 47},  {25, 71},  {127, 173}, {0, 0},     {26, 72},      {128, 0},    {255, 0},
        {256, 0}, {257, 47}, {-1, 0},    {-255, 47}, {0x7F7F, 173}, {-32768, 0}, {0x1280, 0},
    };
    auto object = EmptyObject(3, 2);
    int floor = 0;
    for (const FloorCase& c : cases) object->cells[2][1][floor++] = c.value;
    object->cells[1][0][GROUND_FLOOR] = 200;  // a foreign byte alone leaves its cell empty
    auto scene = std::make_unique<PreviewScene>();
    std::memset(scene->pixels, 0xEE, sizeof scene->pixels);  // what an earlier packing might have left
    PackPreviewScene(3, 2, object->cells, *scene);
    const uint8_t* const cell = scene->pixels[1 * MAX_BASE + 2];
    for (int k = 0; k < floor; ++k) EXPECT_EQ(cell[k], cases[k].packed) << "value " << cases[k].value;
    for (int k = floor; k < SCENE_CELL_BYTES; ++k) EXPECT_EQ(cell[k], 0) << "byte " << k << " of the cell";
    for (int other = 0; other < SCENE_CELLS; ++other) {
        if (other == 1 * MAX_BASE + 2) continue;
        for (int k = 0; k < SCENE_CELL_BYTES; ++k)
            ASSERT_EQ(scene->pixels[other][k], 0) << "byte " << k << " of cell " << other;
    }
}

// The drawn box is the smallest one holding every drawn floor; foreign bytes
// and the extra column and row outside the base do not count.
TEST_F(PreviewSceneTest, DrawnBoxHoldsExactlyTheDrawnCells) {
    struct Voxel {
        int x, y;
        int16_t value;
    };
    struct BoxCase {
        const char* what;
        std::vector<Voxel> voxels;  // on a 10 x 8 base, floor 5
        SceneSpan x, y;
    };
    const BoxCase cases[] = {
        {"nothing", {}, {0, 0}, {0, 0}},
        {"one voxel", {{3, 5, 4}}, {3, 4}, {5, 6}},
        {"two corners", {{0, 7, 1}, {9, 0, 25}}, {0, 10}, {0, 8}},
        {"colours and foreign bytes", {{2, 2, 9}, {6, 3, 9}, {8, 7, 200}, {1, 0, 256}}, {2, 7}, {2, 4}},
        {"foreign bytes only", {{4, 4, 128}, {5, 5, 512}}, {0, 0}, {0, 0}},
        {"the column and row past the base", {{10, 3, 5}, {2, 8, 5}, {4, 6, 5}}, {4, 5}, {6, 7}},
    };
    for (const BoxCase& c : cases) {
        auto object = EmptyObject(10, 8);
        for (const Voxel& v : c.voxels) object->cells[v.x][v.y][5] = v.value;
        auto scene = std::make_unique<PreviewScene>();
        PackPreviewScene(10, 8, object->cells, *scene);
        EXPECT_EQ(scene->baseX, 10) << c.what;
        EXPECT_EQ(scene->baseY, 8) << c.what;
        EXPECT_EQ(scene->drawnX.first, c.x.first) << c.what;
        EXPECT_EQ(scene->drawnX.end, c.x.end) << c.what;
        EXPECT_EQ(scene->drawnY.first, c.y.first) << c.what;
        EXPECT_EQ(scene->drawnY.end, c.y.end) << c.what;
    }
}

// The scene renderers may nest the cell loops the other way round from
// PreviewRenderer, or take the cells by diagonals, because two cells that one
// order puts ahead along x and the other ahead along y are at least a pixel
// apart across the screen, which holds while |sin| + |cos| is at least 512 at
// every angle.
TEST_F(PreviewSceneTest, TablesKeepCrossingCellsInSeparateColumns) {
    for (int angle = 0; angle < ANGLES; ++angle)
        EXPECT_GE(std::abs(sinTable[angle]) + std::abs(cosTable[angle]), TRIG_SCALE) << "angle " << angle;
}

}  // namespace
