// png_encoding_bench.cpp -- the PNG encoding of each sample's 72-direction
// sheet, shaded and classic, as `qdrtool sheet IN --directions 72` makes it:
// the encoder alone on the drawn sheet, and the whole sheet from the object
// to the PNG bytes, each with today's encoder and with the libpng writer it
// replaced (bench/qdrtool/legacy_png_writer.h) side by side, with the bytes
// each makes. A filter picks them by name: Encode/HOUSE/shaded/libpng.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/qdrtool/legacy_png_writer.h"
#include "formats/png_image.h"
#include "qdrtool/object_input.h"
#include "qdrtool/sprite_outputs.h"
#include "sprites/sheet_images.h"
#include "sprites/sprite_sheet.h"

namespace {

const char* const SAMPLES[] = {"HOUSE", "TREE", "CAR", "FIGURE"};
const char* const STYLES[] = {"shaded", "classic"};

// The request qdrtool sheet makes for the sample: 72 directions on one row,
// the look's defaults, the compression sheet_verb.cpp picks for the style.
SheetRequest SheetOf(const InputObject& input, const std::string& style) {
    StyleOptions look;
    look.style = style;
    std::vector<double> angles;
    for (int k = 0; k < 72; ++k) angles.push_back(5.0 * k);
    SheetRequest request = SpriteRequest(&input, angles, look);
    request.columns = 72;
    request.compression = look.Shaded() ? PngCompression::Fast : PngCompression::Small;
    return request;
}

// The colours of the sheet with the libpng writer, every step before it as
// MakeSpriteSheet takes it.
std::vector<uint8_t> LibpngSheet(const SheetRequest& request) {
    const SpriteFrames frames = DrawSpriteFrames(request.views, request.look, request.crop);
    const SheetLayout layout = GridLayout(SheetCells(request), frames.box, request.scale, request.padding);
    return LibpngRgbaPng(DrawColourSheet(frames, layout), request.compression);
}

RgbaImage DrawnSheet(const SheetRequest& request) {
    const SpriteFrames frames = DrawSpriteFrames(request.views, request.look, request.crop);
    return DrawColourSheet(frames, GridLayout(SheetCells(request), frames.box, request.scale, request.padding));
}

// The sample from the build's assets; nullptr, with the benchmark skipped,
// when it cannot be read.
std::unique_ptr<InputObject> Sample(benchmark::State& state, const std::string& sample) {
    try {
        return std::make_unique<InputObject>(ReadInputObject(SAMPLE_DIRECTORY "/" + sample + ".3MP"));
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return nullptr;
    }
}

void Report(benchmark::State& state, size_t bytes) {
    if (bytes == 0) state.SkipWithError("no PNG made");
    state.counters["png_bytes"] = static_cast<double>(bytes);
}

void Encode(benchmark::State& state, const std::string& sample, const std::string& style, bool libpng) {
    const std::unique_ptr<InputObject> input = Sample(state, sample);
    if (input == nullptr) return;
    const SheetRequest request = SheetOf(*input, style);
    const RgbaImage image = DrawnSheet(request);
    std::vector<uint8_t> bytes;
    std::string message;
    for (auto _ : state) {
        if (libpng) {
            bytes = LibpngRgbaPng(image, request.compression);
        } else {
            // As the pipeline hands it over: a sheet with room reserved,
            // given up to the encoder; the copy is made outside the time.
            state.PauseTiming();
            RgbaImage sheet;
            sheet.width = image.width;
            sheet.height = image.height;
            ReserveForEncoding(sheet);
            sheet.pixels = image.pixels;
            state.ResumeTiming();
            if (!EncodeRgbaPng(std::move(sheet), bytes, message, request.compression)) bytes.clear();
        }
        benchmark::DoNotOptimize(bytes.data());
    }
    Report(state, bytes.size());
}

void WholeSheet(benchmark::State& state, const std::string& sample, const std::string& style, bool libpng) {
    const std::unique_ptr<InputObject> input = Sample(state, sample);
    if (input == nullptr) return;
    const SheetRequest request = SheetOf(*input, style);
    std::vector<uint8_t> bytes;
    for (auto _ : state) {
        bytes = libpng ? LibpngSheet(request) : MakeSpriteSheet(request).colours;
        benchmark::DoNotOptimize(bytes.data());
    }
    Report(state, bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
    for (const char* sample : SAMPLES)
        for (const char* style : STYLES)
            for (bool libpng : {false, true}) {
                const std::string name = std::string(sample) + "/" + style + (libpng ? "/libpng" : "/ours");
                benchmark::RegisterBenchmark(("Encode/" + name).c_str(), Encode, sample, style, libpng)
                    ->Unit(benchmark::kMillisecond);
                benchmark::RegisterBenchmark(("WholeSheet/" + name).c_str(), WholeSheet, sample, style, libpng)
                    ->Unit(benchmark::kMillisecond);
            }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
