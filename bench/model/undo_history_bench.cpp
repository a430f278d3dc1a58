// undo_history_bench.cpp -- time and memory of the undo history: 1,000
// single-cell steps recorded and undone, and the fullest history there can be.
//
// "bytes_held" is what the allocator has handed out for the history and not
// taken back (glibc's mallinfo2, before and after), so it counts every block
// with its rounding; "bound" is UNDO_BYTES_BOUND, which no history passes.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <memory>
#include <string>

#include "model/undo_history.h"

namespace {

constexpr int STEPS = 1000;

size_t BytesInUse() { return mallinfo2().uordblks; }

// The history of 1,000 clicks, each setting one cell of a 32 x 32 floor.
void RecordClicks(UndoHistory& history) {
    for (int k = 0; k < STEPS; ++k) {
        NoteCellChange(history, k % 32, k / 32 % 32, 27 - k / 1024, 0, 1 + k % 25);
        CloseEdit(history);
    }
}

void SetCounters(benchmark::State& state, size_t bytes) {
    state.counters["bytes_held"] = static_cast<double>(bytes);
    state.counters["bytes_per_step"] = static_cast<double>(bytes) / STEPS;
    state.counters["bound"] = static_cast<double>(UNDO_BYTES_BOUND);
}

void BM_RecordThousandSingleCellSteps(benchmark::State& state) {
    size_t bytes = 0;
    for (auto _ : state) {
        const size_t before = BytesInUse();
        auto history = std::make_unique<UndoHistory>();
        RecordClicks(*history);
        bytes = BytesInUse() - before;
        benchmark::DoNotOptimize(history->steps.size());
        state.PauseTiming();
        history.reset();
        state.ResumeTiming();
    }
    SetCounters(state, bytes);
}
BENCHMARK(BM_RecordThousandSingleCellSteps)->Unit(benchmark::kMicrosecond);

void BM_UndoThousandSingleCellSteps(benchmark::State& state) {
    auto object = std::make_unique<ObjectModel>();
    ObjectColours colours{};
    ObjectFile file;
    for (auto _ : state) {
        state.PauseTiming();
        *object = {};
        UndoHistory history;
        RecordClicks(history);
        state.ResumeTiming();
        for (int k = 0; k < STEPS; ++k) benchmark::DoNotOptimize(Undo(history, *object, colours, file));
    }
}
BENCHMARK(BM_UndoThousandSingleCellSteps)->Unit(benchmark::kMicrosecond);

// The most a history can hold: loads that change one cell, up to the step
// limit, then as many Setups that change the whole store as the cell limit
// allows; every step with its colours, frames and two names of 300 bytes.
void BM_FullestHistory(benchmark::State& state) {
    auto ones = std::make_unique<ObjectModel>();
    auto twos = std::make_unique<ObjectModel>();
    *ones = {};
    *twos = {};
    for (int x = 0; x < CELL_STORE; ++x)
        for (int y = 0; y < CELL_STORE; ++y)
            for (int f = 0; f < FLOOR_COUNT; ++f) {
                ones->cells[x][y][f] = 1;
                twos->cells[x][y][f] = 2;
            }
    auto oneMore = std::make_unique<ObjectModel>(*ones);
    oneMore->cells[0][0][0] = 3;
    const ObjectFile longName{std::string(300, 'N'), true}, otherName{longName.name + "2", true};
    ObjectColours a{}, b{};
    b[0].blue = 1;
    size_t bytes = 0;
    for (auto _ : state) {
        const size_t before = BytesInUse();
        auto history = std::make_unique<UndoHistory>();
        for (size_t k = 0; k < UNDO_STEP_LIMIT; ++k) {
            const bool odd = k % 2 == 1;
            RecordObjectStep(*history, StepKind::LOAD, odd ? *oneMore : *ones, odd ? b : a, longName,
                             odd ? *ones : *oneMore, odd ? a : b, otherName);
        }
        for (size_t k = 0; k < UNDO_CELL_LIMIT / CELL_INDEX_COUNT; ++k) {
            const bool odd = k % 2 == 1;
            RecordObjectStep(*history, StepKind::SETUP, odd ? *twos : *ones, a, longName, odd ? *ones : *twos, a,
                             otherName);
        }
        bytes = BytesInUse() - before;
        if (bytes > UNDO_BYTES_BOUND) state.SkipWithError("the history holds more than its bound");
        state.counters["steps"] = static_cast<double>(UndoSteps(*history));
        state.PauseTiming();
        history.reset();
        state.ResumeTiming();
    }
    SetCounters(state, bytes);
}
BENCHMARK(BM_FullestHistory)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
