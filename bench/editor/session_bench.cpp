// session_bench.cpp -- whole scripted runs of quaderna: start-up and quit, and
// painting a full 32 x 32 floor by dragging. Each iteration is one process.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

fs::path Folder() {
    static fs::path folder;
    if (folder.empty()) {
        std::string pattern = (fs::temp_directory_path() / "quaderna-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        folder = pattern;
        fs::copy_file(QUADERNA_FONT_FILE, folder / "QUADERNA.BFT");
        fs::create_directory(folder / "DATA");
    }
    return folder;
}

void RunScriptProcess(benchmark::State& state, const std::string& script) {
    const fs::path file = Folder() / "script.txt";
    std::ofstream(file) << script;
    for (auto _ : state) {
        const pid_t pid = fork();
        if (pid == 0) {
            if (chdir(Folder().c_str()) != 0 || !std::freopen("/dev/null", "w", stdout)) _exit(127);
            execl(QUADERNA_BINARY, QUADERNA_BINARY, "--script", "script.txt", static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("quaderna failed");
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

}  // namespace
