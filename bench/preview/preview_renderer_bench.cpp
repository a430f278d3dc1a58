// preview_renderer_bench.cpp -- cost of one preview frame, full and empty,
// beside a plain copy of the same number of voxel bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "model/object_model.h"
#include "preview/preview_renderer.h"
#include "preview/trig_tables.h"

namespace {

constexpr int VOXEL_BYTES = MAX_BASE * MAX_BASE * PREVIEW_LAYERS;  // 28,672

struct BenchFrame {
    std::vector<uint8_t> background = std::vector<uint8_t>(2 * PREVIEW_COPY_WORDS, 3);
    std::vector<uint8_t> target = std::vector<uint8_t>(2 * PREVIEW_COPY_WORDS);
    std::unique_ptr<PreviewBuffers> buffers = std::make_unique<PreviewBuffers>();
    PreviewParams params;

    explicit BenchFrame(bool full) {
        BuildTrigTables();
        params = StartupPreviewParams(background.data(), target.data(), *buffers);
        params.baseX = MAX_BASE;
        params.baseY = MAX_BASE;
        const int stride = (MAX_BASE + 1) * (MAX_BASE + 1);
        for (int cell = 0; cell < MAX_BASE * MAX_BASE; ++cell) {
            buffers->flags[cell] = full ? 1 : 0;
            for (int f = 0; f < PREVIEW_LAYERS; ++f)
                buffers->layers[f * stride + cell] = full ? static_cast<uint8_t>(1 + (cell + f) % 25) : 0;
        }
    }
};

// One frame per iteration, cycling through the 72 angles of a turn.
void RenderTurn(benchmark::State& state, bool full) {
    BenchFrame frame(full);
    int angle = 0;
    for (auto _ : state) {
        frame.params.angle = static_cast<int16_t>(angle);
        PreviewRenderer(frame.params);
        benchmark::DoNotOptimize(frame.target.data());
        benchmark::ClobberMemory();
        angle = angle + 5 < 360 ? angle + 5 : 0;
    }
}

void BM_RenderFullObject(benchmark::State& state) { RenderTurn(state, true); }
void BM_RenderEmptyObject(benchmark::State& state) { RenderTurn(state, false); }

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
BENCHMARK(BM_RenderEmptyObject);
BENCHMARK(BM_CopyVoxelBytes);
BENCHMARK_MAIN();
