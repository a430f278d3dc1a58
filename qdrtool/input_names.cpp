// input_names.cpp -- folders and globs as lists of files, in natural order.
#include "qdrtool/input_names.h"

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include <algorithm>

#include "common/ascii.h"
#include "objfile/host_path.h"

namespace {

// Expands one input name into the files it stands for: a glob into its matches, a folder into its
// files with the wanted extension, any other name into itself. ExpandInputName picks the case and
// gives FolderEntries a test for names; FolderEntries reads the folder, keeps regular files and
// sorts them with NaturalLess. The disk is reached through the host path, but the results keep the
// folder as the caller spelled it.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// -1, 0 or 1 as a is before, the same as or after b, ignoring letter case
// and reading digit runs as numbers (any length: compared without leading
// zeros, by length and then digit by digit).
int NaturalCompare(const std::string& a, const std::string& b) {
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (IsDigit(a[i]) && IsDigit(b[j])) {
            size_t endA = i, endB = j;
            while (endA < a.size() && IsDigit(a[endA])) ++endA;
            while (endB < b.size() && IsDigit(b[endB])) ++endB;
            // Stopping before the last digit keeps a run of zeros from becoming empty: "007" is
            // compared as "7" and "000" as "0".
            size_t startA = i, startB = j;
            while (startA + 1 < endA && a[startA] == '0') ++startA;
            while (startB + 1 < endB && b[startB] == '0') ++startB;
            const size_t lengthA = endA - startA, lengthB = endB - startB;
            // Without leading zeros the longer run is the larger number, so "a9" comes before
            // "a10", and no number can overflow.
            if (lengthA != lengthB) return lengthA < lengthB ? -1 : 1;
            const int digits = a.compare(startA, lengthA, b, startB, lengthB);
            if (digits != 0) return digits < 0 ? -1 : 1;
            // The runs may differ in length, as "01" and "1" do, so each index moves to the end of
            // its own run.
            i = endA, j = endB;
            continue;
        }
        const char ca = LowerAscii(a[i]), cb = LowerAscii(b[j]);
        if (ca != cb) return ca < cb ? -1 : 1;
        ++i, ++j;
    }
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}

// stat follows symbolic links, so a link to a regular file counts as one.
bool IsRegularFile(const std::string& hostPath) {
    struct stat info;
    return stat(hostPath.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The names of the folder's entries that `keep` accepts, in natural order.
template <typename Keep>
std::vector<std::string> FolderEntries(const std::string& hostFolder, Keep keep) {
    std::vector<std::string> names;
    // An empty folder means the current one. If it cannot be opened, the list is simply empty.
    DIR* dir = opendir(hostFolder.empty() ? "." : hostFolder.c_str());
    if (dir == nullptr) return names;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        if (keep(name) && IsRegularFile((hostFolder.empty() ? "" : hostFolder + "/") + name)) names.push_back(name);
    }
    closedir(dir);
    std::sort(names.begin(), names.end(), NaturalLess);
    return names;
}

std::string Joined(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    return folder + (IsPathSeparator(folder.back()) ? "" : "/") + name;
}

}  // namespace

// Names that differ only in case or leading zeros, such as "A01" and "a1", tie in the natural
// order. The plain comparison then decides, so the sorted order does not depend on how the folder
// was read.
bool NaturalLess(const std::string& a, const std::string& b) {
    const int natural = NaturalCompare(a, b);
    return natural != 0 ? natural < 0 : a < b;
}

bool IsGlob(const std::string& name) { return FinalComponent(name).find_first_of("*?[") != std::string::npos; }

std::vector<std::string> ExpandInputName(const std::string& name, const std::string& extension) {
    std::vector<std::string> files;
    std::string host;
    // A file whose name holds a wildcard ("a[1].3MP") is that file.
    std::string literal;
    // Only the final component is matched as a pattern; the folder before it is taken literally.
    if (IsGlob(name) && !(FindHostPath(name, literal) && IsRegularFile(literal))) {
        const std::string folder = DirectoryPart(name), pattern = FinalComponent(name);
        if (!folder.empty() && !FindHostPath(folder, host)) return files;
        // Hidden files match only when the pattern itself starts with a dot.
        const bool hidden = pattern[0] == '.';
        for (const std::string& entry : FolderEntries(host, [&](const std::string& candidate) {
                 return (hidden || candidate[0] != '.') &&
                        fnmatch(pattern.c_str(), candidate.c_str(), FNM_CASEFOLD | FNM_PERIOD) == 0;
             }))
            files.push_back(folder + entry);
        return files;
    }
    struct stat info;
    if (FindHostPath(name, host) && stat(host.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
        for (const std::string& entry : FolderEntries(host, [&](const std::string& candidate) {
                 // The length test comes first because the subtraction would wrap for a name
                 // shorter than the extension.
                 return candidate[0] != '.' && candidate.size() > extension.size() &&
                        SameIgnoringAsciiCase(candidate.substr(candidate.size() - extension.size()), extension);
             }))
            files.push_back(Joined(name, entry));
        return files;
    }
    // The name is passed on without a check that it exists.
    return {name};
}
