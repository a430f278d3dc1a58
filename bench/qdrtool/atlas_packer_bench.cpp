// atlas_packer_bench.cpp -- the atlas's MaxRects packer alone: 10,000 frames
// (and 1,000) of the sizes the samples' trimmed frames have in 16
// directions, each grown or shrunk by up to 8 pixels a side, packed onto
// pages of 2048 x 2048 with a padding of 1, as PackRectangles does (every
// rule and order, the last page searched), with --pot, and each rule alone.
// Counters: the pages and how much of their area the frames fill.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "model/startup_palette.h"
#include "objfile/object_file.h"
#include "sprites/atlas_frames.h"
#include "sprites/atlas_packer.h"

namespace {

// The trimmed sizes of the samples' frames in 16 directions.
std::vector<PackItem> SampleSizes() {
    std::vector<PackItem> sizes;
    for (const char* name : {"HOUSE", "TREE", "CAR", "FIGURE"}) {
        auto file = std::make_unique<ObjectFile>();
        if (LoadObjectFile(std::string(SAMPLE_DIRECTORY "/") + name + ".3MP", *file).result != ReadResult::Loaded)
            continue;
        auto object = std::make_unique<ObjectModel>();
        ToObjectModel(*file, *object);
        std::array<Rgb8, 256> palette{};
        const std::array<Colour, 256> colours = ObjectPalette(file->colours);
        for (int e = 0; e < 256; ++e) palette[e] = ToRgb8(colours[e]);
        std::vector<SpriteView> views;
        for (int d = 0; d < 16; ++d) views.push_back({object.get(), &palette, 22.5 * d});
        const AtlasFrames frames = DrawAtlasFrames({views}, SpriteLook{}, AtlasFrameLimit{1, 0, 0, 64000000});
        for (const AtlasFrame& frame : frames.frames) sizes.push_back({frame.box.width, frame.box.height});
    }
    return sizes;
}

// count frames of the samples' sizes, each side changed by -8..8 pixels by
// a fixed sequence, so that every run packs the same frames.
std::vector<PackItem> Frames(size_t count) {
    static const std::vector<PackItem> samples = SampleSizes();
    std::vector<PackItem> items;
    uint32_t state = 12345;
    const auto next = [&state] { return (state = state * 1103515245u + 12345u) >> 16; };
    for (size_t k = 0; k < count && !samples.empty(); ++k) {
        const PackItem& sample = samples[next() % samples.size()];
        items.push_back({std::max(1, sample.width + static_cast<int>(next() % 17) - 8),
                         std::max(1, sample.height + static_cast<int>(next() % 17) - 8)});
    }
    return items;
}

void Pack(benchmark::State& state, size_t count, bool pot, PackRule rule) {
    const std::vector<PackItem> items = Frames(count);
    const PackSettings settings{2048, 2048, 1, pot};
    PackResult result;
    for (auto _ : state) {
        result = PackRectanglesWith(items, settings, rule);
        benchmark::DoNotOptimize(result.pages.data());
    }
    uint64_t framesArea = 0, pagesArea = 0;
    for (const PackItem& item : items) framesArea += static_cast<uint64_t>(item.width + 1) * (item.height + 1);
    for (const PackPage& page : result.pages) pagesArea += static_cast<uint64_t>(page.width) * page.height;
    state.counters["frames"] = static_cast<double>(items.size());
    state.counters["pages"] = static_cast<double>(result.pages.size());
    state.counters["filled"] = static_cast<double>(framesArea) / static_cast<double>(pagesArea);
}

BENCHMARK_CAPTURE(Pack, frames_10000, 10000, false, PackRule::All)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Pack, frames_10000_pot, 10000, true, PackRule::All)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Pack, frames_1000, 1000, false, PackRule::All)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Pack, frames_10000_short_side, 10000, false, PackRule::ShortSide)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Pack, frames_10000_long_side, 10000, false, PackRule::LongSide)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Pack, frames_10000_area, 10000, false, PackRule::Area)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Pack, frames_10000_bottom_left, 10000, false, PackRule::BottomLeft)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Pack, frames_10000_contact_point, 10000, false, PackRule::ContactPoint)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
