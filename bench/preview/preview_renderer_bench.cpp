// preview_renderer_bench.cpp -- cost of one preview frame from the packed
// scene, by each renderer the processor has, and from the reference routine,
// beside a plain copy of the object's voxel bytes.
//
// After the usual table the run prints each benchmark's time per frame as a
// ratio to the copy's: of the medians with --benchmark_repetitions, else of
// the single runs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <iomanip>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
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

// What the scene benchmarks draw on the 32 x 32 base.
enum class Filling {
    Full,   // every voxel set
    Holed,  // every voxel but one in seven set: gaps in every column, which must show what is behind
    Empty,  // nothing set
};

struct SceneFrame {
    std::vector<uint8_t> background = std::vector<uint8_t>(2 * PREVIEW_COPY_WORDS, 3);
    std::vector<uint8_t> target = std::vector<uint8_t>(2 * PREVIEW_COPY_WORDS);
    std::unique_ptr<PreviewScene> scene = std::make_unique<PreviewScene>();

    explicit SceneFrame(Filling filling) {
        BuildTrigTables();
        auto object = std::make_unique<ObjectModel>();
        std::memset(object.get(), 0, sizeof(ObjectModel));
        for (int x = 0; x < MAX_BASE; ++x)
            for (int y = 0; y < MAX_BASE; ++y)
                for (int f = 0; f < PREVIEW_LAYERS; ++f) {
                    const int cell = y * MAX_BASE + x;
                    const bool set = filling == Filling::Full || (filling == Filling::Holed && (cell + 3 * f) % 7 != 0);
                    object->cells[x][y][GROUND_FLOOR - f] = set ? FullColour(cell, f) : 0;
                }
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

// RenderPreviewScene as the preview command calls it (ChosenSceneRenderer),
// or one renderer even where another would be taken.
void RenderSceneTurn(benchmark::State& state, Filling filling, std::optional<SceneRenderer> renderer) {
    SceneFrame frame(filling);
    int angle = 0;
    for (auto _ : state) {
        if (renderer) {
            RenderPreviewSceneWith(*renderer, *frame.scene, angle, frame.background.data(), frame.target.data());
        } else {
            RenderPreviewScene(*frame.scene, angle, frame.background.data(), frame.target.data());
        }
        benchmark::DoNotOptimize(frame.target.data());
        benchmark::ClobberMemory();
        angle = NextAngle(angle);
    }
}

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

struct RendererName {
    SceneRenderer renderer;
    const char* name;
};
constexpr RendererName RENDERERS[] = {
    {SceneRenderer::Portable, "Portable"}, {SceneRenderer::Avx2, "Avx2"}, {SceneRenderer::Avx512, "Avx512"}};

const char* NameOf(SceneRenderer renderer) {
    for (const RendererName& r : RENDERERS)
        if (r.renderer == renderer) return r.name;
    return "?";
}

// The scene benchmarks: the chosen renderer on the full and the empty object,
// then each renderer this processor has on the full and the holed one.
void RegisterSceneBenchmarks() {
    benchmark::RegisterBenchmark("BM_RenderSceneFullObject", RenderSceneTurn, Filling::Full, std::nullopt);
    benchmark::RegisterBenchmark("BM_RenderSceneEmptyObject", RenderSceneTurn, Filling::Empty, std::nullopt);
    for (const auto& [filling, what] :
         {std::pair{Filling::Full, "FullObject"}, std::pair{Filling::Holed, "HoledObject"}})
        for (const RendererName& r : RENDERERS) {
            if (!SceneRendererAvailable(r.renderer)) continue;
            const std::string name = std::string("BM_RenderScene") + r.name + what;
            benchmark::RegisterBenchmark(name.c_str(), RenderSceneTurn, filling, std::optional{r.renderer});
        }
}

// The console table, then the ratios to BM_CopyVoxelBytes.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (single || median)
                times_.push_back({run.family_index, run.run_name.function_name, run.GetAdjustedRealTime()});
        }
    }

    // In the order the benchmarks were registered, whatever order they ran in.
    void Finalize() override {
        std::sort(times_.begin(), times_.end(),
                  [](const Time& a, const Time& b) { return a.registered < b.registered; });
        const auto copy = std::find_if(times_.begin(), times_.end(),
                                       [](const Time& entry) { return entry.name == "BM_CopyVoxelBytes"; });
        if (copy != times_.end() && copy->time > 0) {
            std::ostream& out = GetOutputStream();
            out << "\nTime per iteration as a ratio to BM_CopyVoxelBytes:\n";
            for (const Time& entry : times_) {
                out << "  " << std::left << std::setw(44) << entry.name << std::right << std::fixed
                    << std::setprecision(2) << std::setw(8) << entry.time / copy->time << "\n";
            }
        }
        ConsoleReporter::Finalize();
    }

private:
    struct Time {
        int64_t registered;
        std::string name;
        double time;
    };
    std::vector<Time> times_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RegisterBenchmark("BM_RenderFullObject", BM_RenderFullObject);
    RegisterSceneBenchmarks();
    benchmark::RegisterBenchmark("BM_CopyVoxelBytes", BM_CopyVoxelBytes);
    benchmark::AddCustomContext("scene renderer", NameOf(ChosenSceneRenderer()));
    std::string missing;
    for (const RendererName& r : RENDERERS)
        if (!SceneRendererAvailable(r.renderer)) missing += std::string(missing.empty() ? "" : ", ") + r.name;
    if (!missing.empty()) benchmark::AddCustomContext("not on this processor", missing);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
