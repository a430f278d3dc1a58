// desktop_folder.cpp -- making and entering the per-user working folder.
#include "editor/desktop_folder.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>

#include "common/ascii.h"
#include "platform/program_files.h"

namespace fs = std::filesystem;

namespace {

// The program's own files, once the per-user folder is entered.
std::optional<std::string> fontFolder;

// True when the folder holds an entry of that name in any letter case.
bool HoldsName(const fs::path& folder, const std::string& name) {
    std::error_code error;
    // With the error code given, a folder that cannot be opened makes an empty loop, so the answer
    // is then false.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
        if (SameIgnoringAsciiCase(entry.path().filename().string(), name)) return true;
    return false;
}

}  // namespace

std::string DesktopFolderPath() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // A relative value is passed over, not resolved: XDG_DATA_HOME=data with HOME=/home/u gives
    // /home/u/.local/share/quaderna.
    if (dataHome != nullptr && dataHome[0] == '/') return (fs::path(dataHome) / "quaderna").string();
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0') return "";
    return (fs::path(home) / ".local" / "share" / "quaderna").string();
}

void CopyMissingSamples(const std::string& samples, const std::string& data) {
    std::error_code error;
    for (const fs::directory_entry& sample : fs::directory_iterator(samples, error)) {
        const std::string name = sample.path().filename().string();
        // The name test ignores case, so a user's Chair.dat keeps out a sample CHAIR.DAT even
        // where the file system would hold both.
        if (!sample.is_regular_file() || HoldsName(data, name)) continue;
        std::error_code copyError;  // a sample that cannot be copied is only missed
        fs::copy_file(sample.path(), fs::path(data) / name, fs::copy_options::skip_existing, copyError);
    }
}

DesktopEntry EnterDesktopFolder(std::string& reason) {
    const std::string folder = DesktopFolderPath();
    if (folder.empty()) {
        reason = "neither XDG_DATA_HOME nor HOME is set";
        return DesktopEntry::FAILED;
    }
    std::error_code error;
    const std::string files = ProgramFilesDirectory();
    // Tested before anything is made, so NO_FONT leaves no new folder behind. The program's files,
    // when found, settle it without a look in the folder.
    if (files.empty() && !fs::is_regular_file(fs::path(folder) / "QUADERNA.BFT", error)) {
        reason = "no QUADERNA.BFT in " + folder + ", nor among the program's files (share/quaderna/, run/ or " +
                 "assets/ beside " + ProgramDirectory() + ")";
        return DesktopEntry::NO_FONT;
    }
    const fs::path data = fs::path(folder) / "DATA";
    // Makes the missing parents too, the per-user folder among them; folders already there are no
    // error.
    fs::create_directories(data, error);
    if (error) {
        reason = "cannot make " + data.string() + ": " + error.message();
        return DesktopEntry::FAILED;
    }
    // Needs DATA to exist by now. Without the guard an empty files would give the relative path
    // "DATA", read from the current directory.
    if (!files.empty()) CopyMissingSamples((fs::path(files) / "DATA").string(), data.string());
    fs::current_path(folder, error);
    if (error) {
        reason = "cannot enter " + folder + ": " + error.message();
        return DesktopEntry::FAILED;
    }
    // Set only once the folder is entered, so a failed try leaves FontFallbackFolder on the shared
    // data.
    fontFolder = files;
    return DesktopEntry::ENTERED;
}

// Tests whether a value was set, not whether it is empty: after entering with no program files
// this gives "".
std::string FontFallbackFolder() { return fontFolder ? *fontFolder : SharedDataDirectory(); }
