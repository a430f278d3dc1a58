// object_file_bench.cpp -- speed of writing and reading a full 32 x 32 object file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "objfile/object_file.h"

namespace {

// A 32 x 32 object with every cell set, in a directory of its own.
struct BenchFile {
    std::string directory;
    std::string path;
    ObjectFile object;

    BenchFile() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quaderna-bench-XXXXXX").string();
        // mkdtemp replaces the X's in place, so the pattern is copied to a writable buffer ending
        // in a zero byte, and the finished name is read back from there.
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (mkdtemp(buffer.data()) != nullptr) directory = buffer.data();
        path = directory + "/BENCH.3MP";
        object.baseX = 32;
        object.baseY = 32;
        // Both x and y run to 32 inclusive, one past the last index of a 32-wide base, so 33 x 33
        // columns are filled; the read benchmark looks at the last of them. Values cycle through 0
        // to 25: cell 32, 32, 27 gets 91 % 26 = 13.
        for (int x = 0; x <= 32; ++x)
            for (int y = 0; y <= 32; ++y)
                for (int z = 0; z < 28; ++z) object.cells[x][y][z] = static_cast<uint8_t>((x + y + z) % 26);
        for (int k = 0; k < 25; ++k) object.colours[k] = {static_cast<uint8_t>(k), 20, static_cast<uint8_t>(63 - k)};
    }
    ~BenchFile() {
        // With an error code passed in, a failed removal is reported there instead of thrown,
        // since an exception leaving a destructor would end the run.
        std::error_code ignored;
        std::filesystem::remove_all(directory, ignored);
    }
};

// Includes the flush to the disk that every save makes.
void BM_Write32x32(benchmark::State& state) {
    BenchFile file;
    for (auto _ : state) {
        const WriteOutcome outcome = SaveObjectFile(file.path, file.object);
        if (outcome.result != WriteResult::Written) state.SkipWithError(outcome.message.c_str());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(ObjectFileLength(32, 32)));
}
BENCHMARK(BM_Write32x32)->Unit(benchmark::kMicrosecond);

void BM_Read32x32(benchmark::State& state) {
    BenchFile file;
    // Saved once before the timed loop, so that only loading is measured; the target object is
    // likewise made once and reused by each pass.
    SaveObjectFile(file.path, file.object);
    ObjectFile loaded;
    for (auto _ : state) {
        const ReadOutcome outcome = LoadObjectFile(file.path, loaded);
        if (outcome.result != ReadResult::Loaded) state.SkipWithError("not loaded");
        benchmark::DoNotOptimize(loaded.cells[32][32][27]);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(ObjectFileLength(32, 32)));
}
BENCHMARK(BM_Read32x32)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
