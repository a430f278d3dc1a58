// host_path.cpp -- resolving program-form paths on a case-sensitive file system.
#include "objfile/host_path.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>

#include "common/ascii.h"

namespace {

std::string JoinHost(const std::string& directory, const std::string& name) {
    if (directory.empty()) return name;
    if (directory.back() == '/') return directory + name;
    return directory + "/" + name;
}

// Finds `name` in the host directory `directory` ("" is the current one).
// The exact name wins, so of car.3mp and CAR.3MP each opens as typed; only a
// name that does not exist as typed is matched against the other spellings.
bool ResolveComponent(const std::string& directory, const std::string& name, std::string& found) {
    struct stat info;
    if (lstat(JoinHost(directory, name).c_str(), &info) == 0) {
        found = name;
        return true;
    }
    DIR* dir = opendir(directory.empty() ? "." : directory.c_str());
    if (dir == nullptr) return false;
    bool any = false;
    while (const dirent* entry = readdir(dir)) {
        const std::string candidate = entry->d_name;
        if (candidate == "." || candidate == "..") continue;
        if (!SameIgnoringAsciiCase(candidate, name)) continue;
        // Several spellings of one name: take the first by bytes, so the
        // choice does not depend on the order the directory happens to keep.
        if (!any || candidate < found) found = candidate;
        any = true;
    }
    closedir(dir);
    return any;
}

// Walks the components; `missing` tells whether one was not found.
std::string Resolve(const std::string& programPath, bool& missing) {
    missing = false;
    std::string host = (!programPath.empty() && IsPathSeparator(programPath.front())) ? "/" : "";
    for (const std::string& component : PathComponents(programPath)) {
        std::string found = component;
        if (!missing && component != "." && component != "..") {
            if (!ResolveComponent(host, component, found)) {
                missing = true;
                found = component;
            }
        }
        host = JoinHost(host, found);
    }
    return host;
}

}  // namespace

bool IsPathSeparator(char c) { return c == '\\' || c == '/'; }

std::vector<std::string> PathComponents(const std::string& programPath) {
    std::vector<std::string> components;
    std::string current;
    for (char c : programPath) {
        if (IsPathSeparator(c)) {
            if (!current.empty()) components.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty()) components.push_back(current);
    return components;
}

std::string FinalComponent(const std::string& programPath) {
    size_t cut = programPath.size();
    while (cut > 0 && !IsPathSeparator(programPath[cut - 1])) --cut;
    return programPath.substr(cut);
}

std::string DirectoryPart(const std::string& programPath) {
    return programPath.substr(0, programPath.size() - FinalComponent(programPath).size());
}

bool FindHostPath(const std::string& programPath, std::string& hostPath) {
    bool missing = false;
    hostPath = Resolve(programPath, missing);
    return !missing && !hostPath.empty();
}

std::string HostPathForCreating(const std::string& programPath) {
    bool missing = false;
    return Resolve(programPath, missing);
}

std::string FileErrorText(int errorNumber) {
    switch (errorNumber) {
        case ENOENT:
            return "file not found";
        case ENOTDIR:
            return "path not found";
        case EACCES:
        case EPERM:
            return "no permission";
        case EISDIR:
            return "is a directory";
        case ENOSPC:
        case EDQUOT:
            return "disk full";
        case EFBIG:
            return "file too big";
        case EROFS:
            return "disk is read-only";
        case ENAMETOOLONG:
            return "name too long";
        case EMFILE:
        case ENFILE:
            return "too many open files";
        case ENOMEM:
            return "not enough memory";
        default:
            return "disk error";
    }
}
