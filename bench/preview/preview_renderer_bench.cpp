// preview_renderer_bench.cpp -- cost of one preview frame from the packed
// scene and from the reference routine, beside a plain copy of the object's
// voxel bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "model/object_model.h"
#include "preview/preview_scene.h"
#include "preview/trig_tables.h"
#include "tests/preview/reference_renderer.h"

namespace {

constexpr int VOXEL_BYTES = MAX_BASE * MAX_BASE * PREVIEW_LAYERS;  // 28,672
constexpr int ANGLE_STEP = 5;                                      // 72 frames a turn

// The full test object: voxel f (from the ground) of cell y * 32 + x holds
// colour 1 + (cell + f) mod 25, every voxel set.
uint8_t FullColour(int cell, int layer) { return static_cast<uint8_t>(1 + (cell + layer) % 25); }

int NextAngle(int angle) { return angle + ANGLE_STEP < 360 ? angle + ANGLE_STEP : 0; }

struct OldFrame {
    std::vector<uint8_t> background = std::vector<uint8_t>(2 * PREVIEW_COPY_WORDS, 3);
    std::vector<uint8_t> target = std::vector<uint8_t>(2 * PREVIEW_COPY_WORDS);
    std::unique_ptr<PreviewBuffers> buffers = std::make_unique<PreviewBuffers>();
    PreviewParams params;

    OldFrame() {
        BuildTrigTables();
        params = StartupPreviewParams(background.data(), target.data(), *buffers);
        params.baseX = MAX_BASE;
        params.baseY = MAX_BASE;
        const int stride = (MAX_BASE + 1) * (MAX_BASE + 1);
        for (int cell = 0; cell < MAX_BASE * MAX_BASE; ++cell) {
            buffers->flags[cell] = 1;
            for (int f = 0; f < PREVIEW_LAYERS; ++f) buffers->layers[f * stride + cell] = FullColour(cell, f);
        }
    }
};

struct SceneFrame {
    std::vector<uint8_t> background = std::vector<uint8_t>(2 * PREVIEW_COPY_WORDS, 3);
    std::vector<uint8_t> target = std::vector<uint8_t>(2 * PREVIEW_COPY_WORDS);
    std::unique_ptr<PreviewScene> scene = std::make_unique<PreviewScene>();

    explicit SceneFrame(bool full) {
        BuildTrigTables();
        auto object = std::make_unique<ObjectModel>();
        std::memset(object.get(), 0, sizeof(ObjectModel));
        for (int x = 0; x < MAX_BASE; ++x)
            for (int y = 0; y < MAX_BASE; ++y)
                for (int f = 0; f < PREVIEW_LAYERS; ++f)
                    object->cells[x][y][GROUND_FLOOR - f] = full ? FullColour(y * MAX_BASE + x, f) : 0;
        PackPreviewScene(MAX_BASE, MAX_BASE, object->cells, *scene);
    }
};

// One frame per iteration, cycling through the 72 angles of a turn.
void BM_RenderFullObject(benchmark::State& state) {
    OldFrame frame;
    int angle = 0;
    for (auto _ : state) {
        frame.params.angle = static_cast<int16_t>(angle);
        PreviewRenderer(frame.params);
        benchmark::DoNotOptimize(frame.target.data());
        benchmark::ClobberMemory();
        angle = NextAngle(angle);
    }
}

void RenderSceneTurn(benchmark::State& state, bool full,
                     void (*render)(const PreviewScene&, int, const uint8_t*, uint8_t*)) {
    SceneFrame frame(full);
    int angle = 0;
    for (auto _ : state) {
        render(*frame.scene, angle, frame.background.data(), frame.target.data());
        benchmark::DoNotOptimize(frame.target.data());
        benchmark::ClobberMemory();
        angle = NextAngle(angle);
    }
}

void RenderPortable(const PreviewScene& scene, int angle, const uint8_t* background, uint8_t* target) {
    RenderPreviewSceneWith(SceneRenderer::Portable, scene, angle, background, target);
}

// RenderPreviewScene as the preview command calls it: the wide renderer
// where the processor has AVX-512, else the portable one.
void BM_RenderSceneFullObject(benchmark::State& state) { RenderSceneTurn(state, true, RenderPreviewScene); }
void BM_RenderSceneEmptyObject(benchmark::State& state) { RenderSceneTurn(state, false, RenderPreviewScene); }
// The portable renderer even where the wide one would be taken.
void BM_RenderScenePortableFullObject(benchmark::State& state) { RenderSceneTurn(state, true, RenderPortable); }

// The yardstick: copying baseX * baseY * 28 bytes once.
void BM_CopyVoxelBytes(benchmark::State& state) {
    std::vector<uint8_t> from(VOXEL_BYTES, 7);
    std::vector<uint8_t> to(VOXEL_BYTES);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), VOXEL_BYTES);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}

}  // namespace

BENCHMARK(BM_RenderFullObject);
BENCHMARK(BM_RenderSceneFullObject);
BENCHMARK(BM_RenderSceneEmptyObject);
BENCHMARK(BM_RenderScenePortableFullObject);
BENCHMARK(BM_CopyVoxelBytes);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::AddCustomContext("scene renderer",
                                SceneRendererAvailable(SceneRenderer::Wide) ? "wide (AVX-512)" : "portable");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
