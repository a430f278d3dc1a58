// program_files.cpp -- the folders of the running program and of its own files.
#include "platform/program_files.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The folder beside the program's own folder, normalised, with a "/" at its end.
std::string Beside(const std::string& directory, const fs::path& folder) {
    return (fs::path(directory) / ".." / folder).lexically_normal().string() + "/";
}

}  // namespace

std::string ProgramDirectory() {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (error || self.empty()) return "";
    return self.parent_path().string();
}

std::string SharedDataDirectory() {
    const std::string directory = ProgramDirectory();
    if (directory.empty()) return "";
    return Beside(directory, fs::path("share") / "quaderna");
}

std::string ProgramFilesDirectory() {
    const std::string directory = ProgramDirectory();
    if (directory.empty()) return "";
    // The installed tree's first, where an installed program has always
    // looked; a build folder or a source tree has no share/quaderna/.
    for (const fs::path& folder : {fs::path("share") / "quaderna", fs::path("run"), fs::path("assets")}) {
        const std::string candidate = Beside(directory, folder);
        std::error_code error;
        if (fs::is_regular_file(fs::path(candidate) / "QUADERNA.BFT", error)) return candidate;
    }
    return "";
}
