// watch_versions.h -- what the watch last exported of each object: the
// version of its file then, so a look through the folder after lost events
// exports again only the objects that changed since.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// What tells one content of a file from another without reading it. A
// rewrite moves the modification time (to the nanosecond) or the size, a
// replacement (the editor's save renames a new file over the old one) the
// device or the inode, and every change, even a rewrite whose times were set
// back afterwards, moves the change time, which no program can set.
struct FileVersion {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    int64_t modifiedNs = 0;  // st_mtim in nanoseconds
    int64_t changedNs = 0;   // st_ctim in nanoseconds
    bool operator==(const FileVersion&) const = default;
};

// The version of the file at hostPath now (symbolic links followed); false
// when it cannot be read.
bool ReadFileVersion(const std::string& hostPath, FileVersion& version);

class ExportedVersions {
public:
    // Notes the versions the objects `names` of the folder have now. Called
    // just before their export reads them, so a change while it runs is a
    // change against the noted version. A file that cannot be read is
    // forgotten.
    void Note(const std::string& hostFolder, const std::vector<std::string>& names);

    // The objects among `present` (the folder's, as listed now) whose file is
    // not the version noted for them, or that were never noted, leaving out
    // those gone since the listing; forgets the noted objects that are no
    // longer present.
    std::vector<std::string> Changed(const std::string& hostFolder, const std::vector<std::string>& present);

private:
    std::map<std::string, FileVersion> noted_;  // name in the folder -> version
};
