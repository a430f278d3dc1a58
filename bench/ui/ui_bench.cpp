// ui_bench.cpp -- the costs of full-screen captures and puts, the panel
// routines over the editing area, and PrintText of a full line.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/drawing.h"
#include "ui/image_stores.h"
#include "ui/panels.h"
#include "ui/text_renderer.h"

namespace {

void Prepare() {
    // The benchmark library may call a function several times while it settles the iteration
    // count, and the benchmarks here share these images, so the setup runs once per process.
    static bool done = false;
    if (done) return;
    done = true;
    AllocateImageStores();
    // Row colours cycle through 81 to 110: row 0 gets 86, row 24 gets 110 and row 25 is back at
    // 81. The drawing comes before the two captures, which take their content from it.
    for (int y = 0; y < 200; ++y) DrawLine(0, y, 319, y, 81 + (y + 5) % 30);
    CaptureRect(0, 0, 319, 199, BackgroundImage);
    CaptureRect(0, 0, 319, 199, ScreenSnapshot);
    InitTextParams();
    // Since 7i % 3 equals i % 3, every third byte after the first four becomes 1 and the rest 0.
    for (int i = 0; i < 105 * 28; ++i) FontImage[4 + i] = (i * 7) % 3 == 0;
}

void FullScreenCapture(benchmark::State& state) {
    Prepare();
    for (auto _ : state) {
        CaptureRect(0, 0, 319, 199, ScratchImage);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(FullScreenCapture);

void FullScreenPut(benchmark::State& state) {
    Prepare();
    for (auto _ : state) {
        PutImage(0, 0, ScreenSnapshot, PUT_COPY);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(FullScreenPut);

void RestoreEditingArea(benchmark::State& state) {
    Prepare();
    const int mode = static_cast<int>(state.range(0));
    for (auto _ : state) RestoreRect(0, 0, 319, 190, mode);
}
BENCHMARK(RestoreEditingArea)->Arg(RESTORE_PLAIN)->Arg(RESTORE_DARK);

void ShadeEditingArea(benchmark::State& state) {
    Prepare();
    const int mode = static_cast<int>(state.range(0));
    // Nothing redraws the area between passes, so each one shades what the pass before it left.
    for (auto _ : state) ShadeRect(0, 0, 319, 190, mode);
}
BENCHMARK(ShadeEditingArea)->Arg(SHADE_DARK)->Arg(SHADE_LIGHT);

void PrintFullLine(benchmark::State& state) {
    Prepare();
    const std::string line(79, 'W');
    for (auto _ : state) PrintText(1, 100, line, 7);
}
BENCHMARK(PrintFullLine);

}  // namespace
