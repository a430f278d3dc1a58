// script_run.h -- runs the editor on the scripted display for whole-program tests.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// A fresh working folder with QUADERNA.BFT and an empty DATA folder, removed
// when the object goes out of scope.
struct WorkFolder {
    WorkFolder();
    ~WorkFolder();
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;
    std::filesystem::path path;
    std::filesystem::path operator/(const std::string& name) const { return path / name; }
};

struct ScriptResult {
    int status = -1;     // the exit status of quaderna
    std::string output;  // what it printed on standard output
    std::string errors;  // and on standard error
};

// Writes script into the folder as script.txt and runs quaderna --script there.
ScriptResult RunScript(const WorkFolder& folder, const std::string& script);

// Limits of one run; 0 for none.
struct RunLimits {
    size_t memoryBytes = 0;  // the process's address space (RLIMIT_AS)
    unsigned seconds = 0;    // wall time, after which the run is killed (status 128 + SIGALRM)
    // The largest file the run may write (RLIMIT_FSIZE): a write beyond it
    // fails as on a full disk. Set when fileBytesLimited is.
    bool fileBytesLimited = false;
    size_t fileBytes = 0;
};

// Runs quaderna with these arguments in the folder, standard input empty.
ScriptResult RunQuaderna(const WorkFolder& folder, const std::vector<std::string>& arguments,
                         const RunLimits& limits = {});

// A snap: 320 x 200 framebuffer bytes and its 256-entry palette (8-bit channels).
struct Snap {
    std::vector<uint8_t> pixels;
    std::vector<std::array<uint8_t, 3>> palette;
    int at(int x, int y) const { return pixels.at(static_cast<size_t>(320 * y + x)); }
};
Snap LoadSnap(const std::filesystem::path& path);

nlohmann::json LoadState(const std::filesystem::path& path);

std::string ReadWholeFile(const std::filesystem::path& path);
void WriteWholeFile(const std::filesystem::path& path, const std::string& bytes);

// The font file the tests run with.
std::filesystem::path FontFilePath();
