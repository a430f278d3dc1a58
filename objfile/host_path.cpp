// host_path.cpp -- resolving program-form paths on a case-sensitive file system.
#include "objfile/host_path.h"

#include <dirent.h>
#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <map>
#include <mutex>
#include <unordered_map>
#include <utility>

#include "common/ascii.h"

namespace {

std::string JoinHost(const std::string& directory, const std::string& name) {
    if (directory.empty()) return name;
    if (directory.back() == '/') return directory + name;
    return directory + "/" + name;
}

const char* DirectoryToOpen(const std::string& directory) { return directory.empty() ? "." : directory.c_str(); }

// Of several spellings of one name the first by bytes is taken, so the
// choice does not depend on the order the directory happens to keep.
void KeepFirstSpelling(std::string& kept, bool& any, const std::string& candidate) {
    if (!any || candidate < kept) kept = candidate;
    any = true;
}

// The other spelling of `name` in the host directory, read from the disk.
bool ScanForSpelling(const std::string& directory, const std::string& name, std::string& found) {
    DIR* dir = opendir(DirectoryToOpen(directory));
    if (dir == nullptr) return false;
    bool any = false;
    while (const dirent* entry = readdir(dir)) {
        const std::string candidate = entry->d_name;
        if (candidate == "." || candidate == "..") continue;
        if (SameIgnoringAsciiCase(candidate, name)) KeepFirstSpelling(found, any, candidate);
    }
    closedir(dir);
    return any;
}

// The cache of FolderListingCache: for each folder read, every name in it by
// its lower-case form, with the spelling that form resolves to.
using FolderKey = std::pair<dev_t, ino_t>;
using FolderListing = std::unordered_map<std::string, std::string>;

struct ListingCache {
    std::atomic<int> scopes{0};  // read without the lock, to keep the uncached path as it was
    std::mutex mutex;            // guards the maps, and a folder's reading with its insertion
    std::map<FolderKey, FolderListing> folders;
    // Each host directory as the walk spells it, with the folder it was
    // found to be the first time, so that most look-ups ask the disk nothing.
    std::unordered_map<std::string, FolderKey> keys;
};

ListingCache& Listings() {
    static ListingCache cache;
    return cache;
}

void AddSpelling(FolderListing& listing, const std::string& name) {
    auto [at, added] = listing.try_emplace(LowerCaseAscii(name), name);
    if (!added && name < at->second) at->second = name;
}

// Reads the whole folder into a listing; false when it cannot be read.
bool ReadListing(const std::string& directory, FolderListing& listing) {
    DIR* dir = opendir(DirectoryToOpen(directory));
    if (dir == nullptr) return false;
    listing.clear();
    while (const dirent* entry = readdir(dir)) {
        const std::string candidate = entry->d_name;
        if (candidate != "." && candidate != "..") AddSpelling(listing, candidate);
    }
    closedir(dir);
    return true;
}

// The folder a host directory is, the first time from the disk; with the lock held.
bool FolderKeyLocked(ListingCache& cache, const std::string& directory, FolderKey& key) {
    if (const auto known = cache.keys.find(directory); known != cache.keys.end()) {
        key = known->second;
        return true;
    }
    struct stat info;
    if (stat(DirectoryToOpen(directory), &info) != 0) return false;
    key = {info.st_dev, info.st_ino};
    cache.keys.emplace(directory, key);
    return true;
}

// The spelling of `name` by its folder's listing, read now when the cache
// has none or `reread`. The reading and the insertion happen under one lock,
// so that a NoteNewEntry after a rename either comes after the listing is in
// place or finds the file on the disk when the listing is read.
enum class Listed { Found, Missing, Unreadable };
Listed LookUpListing(const std::string& directory, const std::string& name, bool reread, std::string& found) {
    ListingCache& cache = Listings();
    std::lock_guard<std::mutex> lock(cache.mutex);
    FolderKey key;
    if (!FolderKeyLocked(cache, directory, key)) return Listed::Unreadable;
    auto at = cache.folders.find(key);
    if (at == cache.folders.end() || reread) {
        FolderListing listing;
        if (!ReadListing(directory, listing)) return Listed::Unreadable;
        at = cache.folders.insert_or_assign(key, std::move(listing)).first;
    }
    const auto spelling = at->second.find(LowerCaseAscii(name));
    if (spelling == at->second.end()) return Listed::Missing;
    found = spelling->second;
    return Listed::Found;
}

// The other spelling of `name` through the cache. A spelling listed earlier
// that has gone since (removed by another process) makes the folder be read
// again, once.
bool CachedSpelling(const std::string& directory, const std::string& name, std::string& found) {
    for (bool reread : {false, true}) {
        std::string spelling;
        if (LookUpListing(directory, name, reread, spelling) != Listed::Found) return false;
        struct stat info;
        if (lstat(JoinHost(directory, spelling).c_str(), &info) == 0) {
            found = spelling;
            return true;
        }
    }
    return false;
}

// Finds `name` in the host directory `directory` ("" is the current one).
// The exact name wins, so of car.3mp and CAR.3MP each opens as typed; only a
// name that does not exist as typed is matched against the other spellings.
// `creating`: the name is wanted for an entry about to be made, where a
// missing name is taken as given, and whoever makes it looks at what stands
// there itself. With the cache on, the listing alone then answers when it
// has the name in no spelling (missing) or in this one first (found): many
// threads looking up names that do not exist in one folder wait on each
// other in the kernel, and a name that another process has made since under
// this very spelling would resolve to itself all the same.
bool ResolveComponent(const std::string& directory, const std::string& name, bool creating, std::string& found) {
    const bool cached = Listings().scopes.load() > 0;
    if (cached && creating) {
        std::string spelling;
        const Listed listed = LookUpListing(directory, name, false, spelling);
        if (listed == Listed::Missing) return false;
        if (listed == Listed::Found && spelling == name) {
            found = name;
            return true;
        }
        // another spelling, or a folder that cannot be listed: as below
    }
    struct stat info;
    if (lstat(JoinHost(directory, name).c_str(), &info) == 0) {
        found = name;
        return true;
    }
    if (cached) return CachedSpelling(directory, name, found);
    return ScanForSpelling(directory, name, found);
}

// Walks the components; `missing` tells whether one was not found.
std::string Resolve(const std::string& programPath, bool creating, bool& missing) {
    missing = false;
    std::string host = (!programPath.empty() && IsPathSeparator(programPath.front())) ? "/" : "";
    for (const std::string& component : PathComponents(programPath)) {
        std::string found = component;
        if (!missing && component != "." && component != "..") {
            if (!ResolveComponent(host, component, creating, found)) {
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
    hostPath = Resolve(programPath, false, missing);
    return !missing && !hostPath.empty();
}

std::string HostPathForCreating(const std::string& programPath, bool* found) {
    bool missing = false;
    std::string hostPath = Resolve(programPath, true, missing);
    if (found != nullptr) *found = !missing && !hostPath.empty();
    return hostPath;
}

FolderListingCache::FolderListingCache() { Listings().scopes.fetch_add(1); }

FolderListingCache::~FolderListingCache() {
    ListingCache& cache = Listings();
    std::lock_guard<std::mutex> lock(cache.mutex);
    if (cache.scopes.fetch_sub(1) == 1) {
        cache.folders.clear();
        cache.keys.clear();
    }
}

void NoteNewEntry(const std::string& hostDirectory, const std::string& name) {
    ListingCache& cache = Listings();
    if (cache.scopes.load() == 0) return;
    std::lock_guard<std::mutex> lock(cache.mutex);
    FolderKey key;
    if (!FolderKeyLocked(cache, hostDirectory, key)) return;
    const auto at = cache.folders.find(key);
    // A folder not yet listed has the file on the disk when it is read.
    if (at != cache.folders.end()) AddSpelling(at->second, name);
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
