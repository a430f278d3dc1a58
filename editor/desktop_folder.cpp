// desktop_folder.cpp -- making and entering the per-user working folder.
#include "editor/desktop_folder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "common/ascii.h"
#include "platform/program_files.h"

namespace fs = std::filesystem;

namespace {

// True when the folder holds an entry of that name in any letter case.
bool HoldsName(const fs::path& folder, const std::string& name) {
    // With the error code, a folder that cannot be opened gives an empty loop, so the name counts
    // as missing.
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
        if (SameIgnoringAsciiCase(entry.path().filename().string(), name)) return true;
    return false;
}

}  // namespace

std::string DesktopFolderPath() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // An empty or relative value fails the test for a leading slash and falls through to HOME;
    // /srv/data gives /srv/data/quaderna.
    if (dataHome != nullptr && dataHome[0] == '/') return (fs::path(dataHome) / "quaderna").string();
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0') return "";
    return (fs::path(home) / ".local" / "share" / "quaderna").string();
}

void CopyMissingSamples(const std::string& samples, const std::string& data) {
    std::error_code error;
    for (const fs::directory_entry& sample : fs::directory_iterator(samples, error)) {
        const std::string name = sample.path().filename().string();
        // The folder is scanned again for each sample, so of two samples differing only in case
        // just the first one met is copied. With chair.dat present, CHAIR.DAT is skipped, which
        // skip_existing alone would not do on a case-sensitive file system.
        if (!sample.is_regular_file() || HoldsName(data, name)) continue;
        std::error_code copyError;  // a sample that cannot be copied is only missed
        fs::copy_file(sample.path(), fs::path(data) / name, fs::copy_options::skip_existing, copyError);
    }
}

bool EnterDesktopFolder(std::string& reason) {
    const std::string folder = DesktopFolderPath();
    if (folder.empty()) {
        reason = "neither XDG_DATA_HOME nor HOME is set";
        return false;
    }
    std::error_code error;
    const fs::path data = fs::path(folder) / "DATA";
    // Makes the working folder too, as the parent of DATA; folders already there are no error.
    fs::create_directories(data, error);
    if (error) {
        reason = "cannot make " + data.string() + ": " + error.message();
        return false;
    }
    const std::string shared = SharedDataDirectory();
    if (!shared.empty()) CopyMissingSamples((fs::path(shared) / "DATA").string(), data.string());
    // Comes last, so a failure before it leaves the current directory as it was; samples that
    // could not be copied do not stop it.
    fs::current_path(folder, error);
    if (error) {
        reason = "cannot enter " + folder + ": " + error.message();
        return false;
    }
    return true;
}
