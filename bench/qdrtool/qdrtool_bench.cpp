// qdrtool_bench.cpp -- qdrtool's work on the full 32 x 32 x 28 object: one
// render against a sheet of 72 directions, each from packing to the PNG bytes
// (the file write left out), in the classic style and the shaded one; one
// frame of each renderer alone, the shaded one beside the old two-pass
// renderer and beside writing a frame's pixels once; and the glb verb's mesh,
// with its triangle count beside one cube a voxel, for the full object and
// the sample house.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "bench/qdrtool/old_shaded_frame.h"
#include "formats/png_image.h"
#include "model/object_model.h"
#include "objfile/object_file.h"
#include "preview/preview_scene.h"
#include "preview/trig_tables.h"
#include "qdrtool/object_mesh.h"
#include "sprites/shaded_renderer.h"
#include "sprites/sprite_maps.h"
#include "sprites/sprite_sheet.h"

namespace {

std::unique_ptr<ObjectModel> FullObject() {
    auto object = std::make_unique<ObjectModel>();
    *object = {};
    object->baseX = MAX_BASE;
    object->baseY = MAX_BASE;
    for (int x = 0; x < MAX_BASE; ++x)
        for (int y = 0; y < MAX_BASE; ++y)
            for (int f = 0; f < FLOOR_COUNT; ++f) object->cells[x][y][f] = static_cast<int16_t>(1 + (x + y + f) % 25);
    return object;
}

std::array<Rgb8, 256> GreyPalette() {
    std::array<Rgb8, 256> palette{};
    for (int i = 0; i < 256; ++i) palette[i] = Rgb8{uint8_t(i), uint8_t(i), uint8_t(i)};
    return palette;
}

// The frames at the angles, cropped alike, on one row, as PNG bytes, in the
// style given (shaded at voxel size 2).
size_t SheetBytes(const ObjectModel& object, const std::vector<int>& angles, const std::array<Rgb8, 256>& palette,
                  SpriteStyle style = SpriteStyle::Classic, PngCompression compression = PngCompression::Small) {
    SheetRequest request;
    for (int angle : angles) request.views.push_back(SpriteView{&object, &palette, static_cast<double>(angle)});
    request.look.style = style;
    request.crop = true;
    request.columns = static_cast<int>(angles.size());
    request.compression = compression;
    return MakeSpriteSheet(request).colours.size();
}

size_t ShadedSheetBytes(const ObjectModel& object, const std::vector<int>& angles, const std::array<Rgb8, 256>& palette,
                        PngCompression compression = PngCompression::Fast) {
    return SheetBytes(object, angles, palette, SpriteStyle::Shaded, compression);
}

std::vector<int> Directions72() {
    std::vector<int> angles;
    for (int k = 0; k < 72; ++k) angles.push_back(5 * k);
    return angles;
}

// One frame of each renderer alone, from the object packed once, at 45
// degrees: the preview's palette entries; the shaded layers at the voxel
// size of the benchmark's argument, the colours alone or with the normal and
// depth maps, drawn now and by the old two-pass renderer; and the floor of
// any renderer, a frame-sized RGBA buffer made and written once.
void BM_ClassicFrame(benchmark::State& state) {
    BuildTrigTables();
    auto scene = std::make_unique<PreviewScene>();
    PackPreviewScene(*FullObject(), *scene);
    std::vector<uint8_t> background(PREVIEW_TARGET_BYTES, 0), target(PREVIEW_TARGET_BYTES, 0);
    for (auto _ : state) {
        RenderPreviewScene(*scene, 45, background.data(), target.data());
        benchmark::DoNotOptimize(target.data());
    }
}

void ShadedFrame(benchmark::State& state, bool maps) {
    const int voxel = static_cast<int>(state.range(0));
    const auto object = FullObject();
    const auto palette = GreyPalette();
    const ShadedScene scene = PackShadedScene(*object);
    const ShadedCamera camera = MakeShadedCamera(45, voxel);
    const FrameGeometry geometry = ShadedFrameGeometry(MAX_BASE, MAX_BASE, voxel);
    const ShadedPaint paint{&palette, maps, maps};
    for (auto _ : state) {
        const ShadedLayers frame = DrawShadedFrame(scene, camera, geometry, paint);
        benchmark::DoNotOptimize(frame.colours.data());
    }
    state.counters["pixels"] = static_cast<double>(geometry.width) * geometry.height;
}

void OldShadedFrame(benchmark::State& state, bool maps) {
    const int voxel = static_cast<int>(state.range(0));
    const auto object = FullObject();
    const auto palette = GreyPalette();
    const old_shaded::OldScene scene = old_shaded::PackOldScene(*object);
    const ShadedCamera camera = MakeShadedCamera(45, voxel);
    const FrameGeometry geometry = ShadedFrameGeometry(MAX_BASE, MAX_BASE, voxel);
    const ShadedPaint paint{&palette, maps, maps};
    for (auto _ : state) {
        const ShadedLayers frame = old_shaded::OldDrawShadedFrame(scene, camera, geometry, *object, paint);
        benchmark::DoNotOptimize(frame.colours.data());
    }
}

void BM_ShadedFrame(benchmark::State& state) { ShadedFrame(state, false); }
void BM_ShadedFrameWithMaps(benchmark::State& state) { ShadedFrame(state, true); }
void BM_OldShadedFrame(benchmark::State& state) { OldShadedFrame(state, false); }
void BM_OldShadedFrameWithMaps(benchmark::State& state) { OldShadedFrame(state, true); }

void BM_WriteFramePixelsOnce(benchmark::State& state) {
    const FrameGeometry geometry = ShadedFrameGeometry(MAX_BASE, MAX_BASE, static_cast<int>(state.range(0)));
    const size_t pixels = static_cast<size_t>(geometry.width) * geometry.height;
    const uint32_t colour = 0xff808080u;
    for (auto _ : state) {
        std::vector<uint8_t> frame(4 * pixels);
        for (size_t p = 0; p < pixels; ++p) std::memcpy(frame.data() + 4 * p, &colour, 4);
        benchmark::DoNotOptimize(frame.data());
    }
}

void BM_RenderOneFrame(benchmark::State& state) {
    const auto object = FullObject();
    const auto palette = GreyPalette();
    for (auto _ : state) benchmark::DoNotOptimize(SheetBytes(*object, {45}, palette));
}

void BM_Sheet72Directions(benchmark::State& state) {
    const auto object = FullObject();
    const auto palette = GreyPalette();
    const std::vector<int> angles = Directions72();
    size_t bytes = 0;
    for (auto _ : state) benchmark::DoNotOptimize(bytes = SheetBytes(*object, angles, palette));
    state.counters["png_bytes"] = static_cast<double>(bytes);
}

void BM_ShadedRenderOneFrame(benchmark::State& state) {
    const auto object = FullObject();
    const auto palette = GreyPalette();
    for (auto _ : state) benchmark::DoNotOptimize(ShadedSheetBytes(*object, {45}, palette));
}

void BM_ShadedSheet72Directions(benchmark::State& state) {
    const auto object = FullObject();
    const auto palette = GreyPalette();
    const std::vector<int> angles = Directions72();
    size_t bytes = 0;
    for (auto _ : state) benchmark::DoNotOptimize(bytes = ShadedSheetBytes(*object, angles, palette));
    state.counters["png_bytes"] = static_cast<double>(bytes);
}

// The same with the default compression the classic sheets keep.
void BM_ShadedSheet72DirectionsSmallPng(benchmark::State& state) {
    const auto object = FullObject();
    const auto palette = GreyPalette();
    const std::vector<int> angles = Directions72();
    size_t bytes = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(bytes = ShadedSheetBytes(*object, angles, palette, PngCompression::Small));
    state.counters["png_bytes"] = static_cast<double>(bytes);
}

// The glb verb's mesh of an object: time, and its triangles beside the 12 a
// cube would take for every voxel.
void MeshObject(benchmark::State& state, const ObjectModel& object) {
    size_t quads = 0;
    for (auto _ : state) {
        const GlbMesh mesh = ObjectSurface(object);
        quads = mesh.quads.size();
        benchmark::DoNotOptimize(quads);
    }
    const int voxels = FilledCells(object, CellExtent::Editable);
    state.counters["triangles"] = static_cast<double>(2 * quads);
    state.counters["cube_triangles"] = static_cast<double>(12 * voxels);
}

void BM_MeshFullObject(benchmark::State& state) { MeshObject(state, *FullObject()); }

void BM_MeshSampleHouse(benchmark::State& state) {
    auto file = std::make_unique<ObjectFile>();
    if (LoadObjectFile(SAMPLE_DIRECTORY "/HOUSE.3MP", *file).result != ReadResult::Loaded) {
        state.SkipWithError("no sample HOUSE.3MP");
        return;
    }
    auto object = std::make_unique<ObjectModel>();
    ToObjectModel(*file, *object);
    MeshObject(state, *object);
}

}  // namespace

BENCHMARK(BM_MeshFullObject)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MeshSampleHouse)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClassicFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteFramePixelsOnce)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShadedFrame)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OldShadedFrame)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShadedFrameWithMaps)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OldShadedFrameWithMaps)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RenderOneFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShadedRenderOneFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Sheet72Directions)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShadedSheet72Directions)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShadedSheet72DirectionsSmallPng)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
