// watch_versions.cpp -- the versions of the objects the watch exported, by stat.
#include "qdrtool/watch_versions.h"

#include <sys/stat.h>

#include <set>

namespace {

// The seconds are widened to 64 bits before the multiplication, so the product is a 64-bit one: 2
// s and 5 ns give 2000000005.
int64_t Nanoseconds(const timespec& time) { return int64_t{time.tv_sec} * 1'000'000'000 + time.tv_nsec; }

// Adds a slash only where the folder lacks one: "art" and "art/" both give "art/A.3MP".
std::string InFolder(const std::string& hostFolder, const std::string& name) {
    return hostFolder + (!hostFolder.empty() && hostFolder.back() == '/' ? "" : "/") + name;
}

}  // namespace

bool ReadFileVersion(const std::string& hostPath, FileVersion& version) {
    struct stat info;
    if (stat(hostPath.c_str(), &info) != 0) return false;
    version = {info.st_dev, info.st_ino, info.st_size, Nanoseconds(info.st_mtim), Nanoseconds(info.st_ctim)};
    return true;
}

void ExportedVersions::Note(const std::string& hostFolder, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        FileVersion version;
        // A name whose stat fails loses its old entry too, so if the file comes back, Changed
        // finds nothing noted and reports it.
        if (ReadFileVersion(InFolder(hostFolder, name), version))
            noted_[name] = version;
        else
            noted_.erase(name);
    }
}

std::vector<std::string> ExportedVersions::Changed(const std::string& hostFolder,
                                                   const std::vector<std::string>& present) {
    const std::set<std::string> there(present.begin(), present.end());
    std::erase_if(noted_, [&](const auto& entry) { return !there.count(entry.first); });
    std::vector<std::string> changed;
    for (const std::string& name : present) {
        FileVersion now;
        if (!ReadFileVersion(InFolder(hostFolder, name), now)) continue;  // gone since the listing
        const auto at = noted_.find(name);
        // The version just read is not noted here: a name is reported again on each call until
        // Note records its file.
        if (at == noted_.end() || !(now == at->second)) changed.push_back(name);
    }
    return changed;
}
