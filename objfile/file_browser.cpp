// file_browser.cpp -- the directory search behind the file list.
#include "objfile/file_browser.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "common/ascii.h"
#include "objfile/host_path.h"

namespace {

// Names in a deterministic order: the case-folded name first, so CAR.3MP and
// car.3mp stand together, then the bytes to separate them.
bool ListedBefore(const std::string& a, const std::string& b) {
    const std::string lowerA = LowerCaseAscii(a);
    const std::string lowerB = LowerCaseAscii(b);
    if (lowerA != lowerB) return lowerA < lowerB;
    return a < b;
}

bool MatchFrom(const std::string& pattern, size_t p, const std::string& name, size_t n) {
    // Iterative glob with one back-track point for the last "*".
    size_t starP = std::string::npos;
    size_t starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || LowerAscii(pattern[p]) == LowerAscii(name[n]))) {
            ++p;
            ++n;
        } else if (starP != std::string::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

}  // namespace

bool MatchesPattern(const std::string& pattern, const std::string& name) {
    if (MatchFrom(pattern, 0, name, 0)) return true;
    // "*.*" found every file on the old system, names without a dot too.
    if (pattern.size() >= 2 && pattern.compare(pattern.size() - 2, 2, ".*") == 0 &&
        name.find('.') == std::string::npos) {
        return MatchFrom(pattern.substr(0, pattern.size() - 2), 0, name, 0);
    }
    return false;
}

std::string DisplayForm(const std::string& name) {
    std::string form = name;
    // A dot in the first place (".hidden") does not start an extension.
    const size_t dot = name.find('.', 1);
    if (dot != std::string::npos) {
        std::string base = name.substr(0, dot);
        if (base.size() < 8) base.append(8 - base.size(), ' ');
        form = base + "." + name.substr(dot + 1, 3);
    }
    // Names the old system could not hold are shown cut to their slot; the
    // real name beside the entry is what opens.
    form.resize(FILE_LIST_WIDTH, ' ');
    return form;
}

FileListing ListFiles(const std::string& pattern) {
    FileListing listing;
    const std::string namePattern = FinalComponent(pattern);
    const std::string directoryPart = DirectoryPart(pattern);
    if (namePattern.empty()) return listing;

    std::string directory = ".";
    if (!directoryPart.empty() && !FindHostPath(directoryPart, directory)) return listing;
    DIR* dir = opendir(directory.c_str());
    if (dir == nullptr) return listing;
    std::vector<std::string> matches;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        if (MatchesPattern(namePattern, name)) matches.push_back(name);
    }
    closedir(dir);
    if (matches.empty()) return listing;
    std::sort(matches.begin(), matches.end(), ListedBefore);

    listing.status = ListStatus::Listed;
    const std::string prefix = directory == "/" ? "/" : directory + "/";
    for (const std::string& name : matches) {
        // A plain directory is no object; whatever else is there (a file, a
        // link to one, even a broken link) is listed, as the old search did
        // for every entry that was not a bare directory.
        struct stat info;
        if (stat((prefix + name).c_str(), &info) == 0 && S_ISDIR(info.st_mode)) continue;
        if (listing.entries.size() == FILE_LIST_LIMIT) {
            listing.status = ListStatus::TooManyFiles;
            return listing;
        }
        listing.entries.push_back(FileListEntry{DisplayForm(name), name});
    }
    return listing;
}

std::string CurrentDrive() { return ""; }

std::string CurrentDirectory() {
    std::vector<char> buffer(4096);
    while (getcwd(buffer.data(), buffer.size()) == nullptr) {
        // A directory that was removed under us has no name; the root is the
        // only place left to start from.
        if (errno != ERANGE) return "\\";
        buffer.resize(buffer.size() * 2);
    }
    std::string directory = buffer.data();
    std::replace(directory.begin(), directory.end(), '/', '\\');
    if (directory.empty() || directory.front() != '\\') directory.insert(directory.begin(), '\\');
    return directory;
}
