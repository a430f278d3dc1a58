// sheet_bench.cpp -- the sprite pipeline's sheets side by side, per frame: an
// animation sheet of 3 animations in 16 directions of 8 frames each (every
// frame an object of its own, as a character's walk is) against one object
// turning in 72 directions, both of the sample house, from the views to the
// PNG bytes.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "model/startup_palette.h"
#include "objfile/object_file.h"
#include "sprites/sprite_sheet.h"

namespace {

struct Sample {
    std::unique_ptr<ObjectModel> object = std::make_unique<ObjectModel>();
    std::array<Rgb8, 256> palette{};
};

bool LoadHouse(Sample& sample) {
    auto file = std::make_unique<ObjectFile>();
    if (LoadObjectFile(SAMPLE_DIRECTORY "/HOUSE.3MP", *file).result != ReadResult::Loaded) return false;
    ToObjectModel(*file, *sample.object);
    const std::array<Colour, 256> palette = ObjectPalette(file->colours);
    for (int e = 0; e < 256; ++e) sample.palette[e] = ToRgb8(palette[e]);
    return true;
}

void RunSheets(benchmark::State& state, const SheetRequest& request) {
    size_t bytes = 0;
    for (auto _ : state) benchmark::DoNotOptimize(bytes = MakeSpriteSheet(request).colours.size());
    // The time a frame, beside the time a sheet.
    state.counters["frames"] = static_cast<double>(request.views.size());
    state.counters["per_frame"] =
        benchmark::Counter(static_cast<double>(request.views.size()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["png_bytes"] = static_cast<double>(bytes);
}

SheetRequest ShadedSheet() {
    SheetRequest request;
    request.compression = PngCompression::Fast;  // as qdrtool sheet writes shaded sheets
    return request;
}

void BM_TurningSheet72(benchmark::State& state) {
    Sample house;
    if (!LoadHouse(house)) return state.SkipWithError("no sample HOUSE.3MP");
    SheetRequest request = ShadedSheet();
    for (int k = 0; k < 72; ++k) request.views.push_back({house.object.get(), &house.palette, 5.0 * k});
    request.columns = 72;
    RunSheets(state, request);
}

void BM_AnimationSheet3x16x8(benchmark::State& state) {
    constexpr int ANIMATIONS = 3, DIRECTIONS = 16, FRAMES = 8;
    std::vector<Sample> frames(ANIMATIONS * FRAMES);
    for (Sample& frame : frames)
        if (!LoadHouse(frame)) return state.SkipWithError("no sample HOUSE.3MP");
    SheetRequest request = ShadedSheet();
    for (int a = 0; a < ANIMATIONS; ++a)
        for (int d = 0; d < DIRECTIONS; ++d)
            for (int f = 0; f < FRAMES; ++f) {
                const Sample& frame = frames[a * FRAMES + f];
                request.views.push_back({frame.object.get(), &frame.palette, 22.5 * d});
                request.cells.push_back({a * DIRECTIONS + d, f});
                request.roles.push_back({"a" + std::to_string(a), d, f, 100});
            }
    RunSheets(state, request);
}

}  // namespace

BENCHMARK(BM_TurningSheet72)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnimationSheet3x16x8)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
