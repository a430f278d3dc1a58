// session_bench.cpp -- whole scripted runs of quaderna: start-up and quit,
// painting a full 32 x 32 floor by dragging, 1,000 clicks with and without
// their undo, and 100 fills of the whole object with and without theirs. Each
// iteration is one process.
#include <benchmark/benchmark.h>

#include <string>

#include "tests/support/script_run.h"

namespace {

void RunScriptProcess(benchmark::State& state, const std::string& script) {
    const WorkFolder folder;
    for (auto _ : state) {
        const ScriptResult run = RunScript(folder, script);
        if (run.status != 0) state.SkipWithError("quaderna failed");
    }
}

void StartupAndQuit(benchmark::State& state) { RunScriptProcess(state, "wait 1\nkey ESC\nkey ENTER\n"); }
BENCHMARK(StartupAndQuit)->Unit(benchmark::kMillisecond);

void PaintFullFloorByDragging(benchmark::State& state) {
    std::string script = "wait 1\nkey F4\ntype 32\nkey ENTER\ntype 32\nkey ENTER\nwait 1\n";
    for (int i = 0; i < 32; ++i)
        for (int j = 0; j < 32; ++j)
            script += "mouse " + std::to_string(2 * (2 * j + 189)) + " " + std::to_string(2 * i + 16) + " 1\n";
    script += "mouse 400 100 0\nkey ESC\nkey ENTER\n";
    RunScriptProcess(state, script);
}
BENCHMARK(PaintFullFloorByDragging)->Unit(benchmark::kMillisecond);

// 1,000 clicks, each one step that sets one cell of a 32 x 32 floor; and the
// same clicks followed by 1,000 Ctrl+Z, each redrawing what its click drew.
std::string ThousandClicks() {
    std::string script = "wait 1\nkey F4\ntype 32\nkey ENTER\ntype 32\nkey ENTER\nwait 1\n";
    for (int k = 0; k < 1000; ++k)
        script += "click " + std::to_string(2 * (2 * (k % 32) + 189)) + " " + std::to_string(2 * (k / 32) + 16) + "\n";
    return script;
}
void ThousandSingleCellSteps(benchmark::State& state) {
    RunScriptProcess(state, ThousandClicks() + "key ESC\nkey ENTER\n");
}
BENCHMARK(ThousandSingleCellSteps)->Unit(benchmark::kMillisecond);

void ThousandStepsAndTheirUndo(benchmark::State& state) {
    std::string undo;
    for (int k = 0; k < 1000; ++k) undo += "key CTRL+Z\n";
    RunScriptProcess(state, ThousandClicks() + undo + "key ESC\nkey ENTER\n");
}
BENCHMARK(ThousandStepsAndTheirUndo)->Unit(benchmark::kMillisecond);

// 100 fills ("f", no selection) of the whole 32 x 32 object on all 28
// floors, in colours 24 and 25 by turns: 100 steps of 28,672 changed cells
// each; and the same fills followed by their 100 Ctrl+Z.
std::string HundredFills() {
    std::string script = "wait 1\nkey F4\ntype 32\nkey ENTER\ntype 32\nkey ENTER\nwait 1\n";
    for (int k = 0; k < 27; ++k) script += "key CTRL+PGUP\n";
    for (int k = 0; k < 100; ++k) script += k % 2 == 0 ? "key HOME\nkey f\n" : "key END\nkey f\n";
    return script;
}
void HundredWholeObjectFills(benchmark::State& state) {
    RunScriptProcess(state, HundredFills() + "key ESC\nkey ENTER\n");
}
BENCHMARK(HundredWholeObjectFills)->Unit(benchmark::kMillisecond);

void HundredWholeObjectFillsAndTheirUndo(benchmark::State& state) {
    std::string undo;
    for (int k = 0; k < 100; ++k) undo += "key CTRL+Z\n";
    RunScriptProcess(state, HundredFills() + undo + "key ESC\nkey ENTER\n");
}
BENCHMARK(HundredWholeObjectFillsAndTheirUndo)->Unit(benchmark::kMillisecond);

}  // namespace
