// script_run.cpp -- runs quaderna --script in a work folder and reads its outputs.
#include "tests/support/script_run.h"

#include <png.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

// Runs the quaderna binary as a child process in a temporary folder and turns the files it leaves
// into values for the tests. RunScript stores the script and hands over to RunQuaderna, which
// forks, sends the child's output to files and reads them once the child has ended. The loaders
// throw runtime_error for a file that cannot be opened, whereas a child that cannot be set up
// reports status 127.
std::filesystem::path FontFilePath() { return QUADERNA_FONT_FILE; }

WorkFolder::WorkFolder() {
    // mkdtemp replaces the six X in place, so the pattern must be a writable string.
    std::string pattern = (fs::temp_directory_path() / "quaderna-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a work folder");
    path = pattern;
    fs::copy_file(FontFilePath(), path / "QUADERNA.BFT");
    fs::create_directory(path / "DATA");
}

WorkFolder::~WorkFolder() {
    std::error_code ignored;
    // A folder without write permission would keep its entries, so the owner's rights come back
    // first. The error_code overloads keep the destructor from throwing.
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path, ignored);
}

// A file that cannot be opened gives an empty string, not an error.
std::string ReadWholeFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteWholeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

ScriptResult RunScript(const WorkFolder& folder, const std::string& script) {
    WriteWholeFile(folder / "script.txt", script);
    return RunQuaderna(folder, {"--script", "script.txt"});
}

ScriptResult RunQuaderna(const WorkFolder& folder, const std::vector<std::string>& arguments, const RunLimits& limits) {
    const fs::path out = folder / "stdout.txt";
    const fs::path err = folder / "stderr.txt";
    // The pointers lead into the caller's strings, which outlive the call; execv needs the closing
    // null.
    std::vector<char*> argv = {const_cast<char*>(QUADERNA_BINARY)};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("cannot start quaderna");
    if (pid == 0) {
        // _exit, not exit: the child must not flush buffers or run exit handlers copied from the
        // test process.
        if (chdir(folder.path.c_str()) != 0) _exit(127);
        if (!std::freopen(out.c_str(), "w", stdout) || !std::freopen(err.c_str(), "w", stderr)) _exit(127);
        if (!std::freopen("/dev/null", "r", stdin)) _exit(127);
        // Set after the fork, the limits bind only the child, and they last through the exec.
        if (limits.memoryBytes > 0) {
            const rlimit limit = {limits.memoryBytes, limits.memoryBytes};
            if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(127);
        }
        if (limits.fileBytesLimited) {
            // Ignored, the signal of a write beyond the limit becomes a failed write (EFBIG).
            std::signal(SIGXFSZ, SIG_IGN);
            // The limit also covers stdout.txt and stderr.txt. A size of 0 is a real limit here,
            // which is why a separate flag turns it on.
            const rlimit limit = {limits.fileBytes, limits.fileBytes};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(127);
        }
        // The alarm outlives the exec, and its signal ends the program.
        if (limits.seconds > 0) alarm(limits.seconds);
        // execv returns only when it fails.
        execv(QUADERNA_BINARY, argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ScriptResult result;
    // A run ended by signal 9 gives 128 + 9 = 137.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.output = ReadWholeFile(out);
    result.errors = ReadWholeFile(err);
    return result;
}

Snap LoadSnap(const fs::path& path) {
    // The low-level reader, without transformations: the pixel values are the
    // palette indices exactly as written.
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) throw std::runtime_error("no snap " + path.string());
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back here. The three pointers are set before this point
    // and snap is made after the read, so a jump out of png_read_png finds valid pointers and
    // skips no destructor.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(file);
        throw std::runtime_error("cannot read snap " + path.string());
    }
    png_init_io(png, file);
    png_read_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    Snap snap;
    const bool indexed = png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE && png_get_bit_depth(png, info) == 8;
    if (png_get_image_width(png, info) == 320 && png_get_image_height(png, info) == 200 && indexed) {
        // The rows belong to the PNG structures and go with them, hence the copy.
        png_bytepp rows = png_get_rows(png, info);
        snap.pixels.resize(320 * 200);
        for (int y = 0; y < 200; ++y) std::copy(rows[y], rows[y] + 320, snap.pixels.begin() + 320 * y);
        png_colorp colours = nullptr;
        int count = 0;
        png_get_PLTE(png, info, &colours, &count);
        for (int i = 0; i < count; ++i) snap.palette.push_back({colours[i].red, colours[i].green, colours[i].blue});
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    // Pixels left empty mark a wrong size or format; the throw waits until the file and the PNG
    // structures are released.
    if (snap.pixels.empty()) throw std::runtime_error("snap is not a 320 x 200 indexed image: " + path.string());
    return snap;
}

nlohmann::json LoadState(const fs::path& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("no state file " + path.string());
    return nlohmann::json::parse(in);
}
