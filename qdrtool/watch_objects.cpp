// watch_objects.cpp -- a watch's objects: each .3MP file of the folder one
// export, checked against every other object of the folder.
#include <sys/inotify.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "common/ascii.h"
#include "objfile/host_path.h"
#include "qdrtool/command_line.h"
#include "qdrtool/watch_units.h"
#include "qdrtool/watch_versions.h"

bool IsObjectName(const std::string& name) {
    return name.size() > 4 && name[0] != '.' && LowerCaseAscii(name.substr(name.size() - 4)) == ".3mp";
}

namespace {

// The objects of the folder now, in name order.
std::vector<std::string> ObjectsIn(const std::string& hostFolder) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(hostFolder, error)) {
        const std::string name = entry.path().filename().string();
        if (IsObjectName(name) && entry.is_regular_file(error)) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

class ObjectUnits : public WatchUnits {
public:
    explicit ObjectUnits(const WatchContext& context) : context_(context) {}

    int Watch(int inotifyFd) override {
        return inotify_add_watch(inotifyFd, context_.hostFolder.c_str(),
                                 IN_CLOSE_WRITE | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF);
    }

    std::vector<std::string> All() override { return ObjectsIn(context_.hostFolder); }

    std::string UnitOf(int, const inotify_event& event) override {
        return event.len > 0 && IsObjectName(event.name) ? event.name : "";
    }

    std::vector<std::string> Changed() override {
        return versions_.Changed(context_.hostFolder, ObjectsIn(context_.hostFolder));
    }

    // The folder's other objects are the export's inputs too, for the check
    // of what it writes: no output is written over one of them, nor over
    // the file one of their own outputs names. So two objects whose outputs
    // are one file (TWIN.3MP and TWIN.3mp, or a link between their outputs)
    // are both refused while both are there.
    void Export(const std::vector<std::string>& names) override {
        versions_.Note(context_.hostFolder, names);
        const VerbJob& job = *context_.job;
        std::vector<BatchItem> items;
        for (const std::string& name : names) {
            const std::string input = InputOf(name);
            try {
                items.push_back({input, job.OutputPaths(input, context_.target), {}});
            } catch (const InputError& error) {
                std::fprintf(stderr, "qdrtool: watch: %s: %s\n", error.file.c_str(), error.what());
            }
        }
        if (items.empty()) return;
        std::vector<BatchItem> others;
        for (const std::string& name : ObjectsIn(context_.hostFolder)) {
            if (std::find(names.begin(), names.end(), name) != names.end()) continue;
            BatchItem other{InputOf(name), {}, {}};
            try {
                other.outputs = job.OutputPaths(other.input, context_.target);
            } catch (const InputError&) {
                // its own export says so; it is still an input
            }
            others.push_back(std::move(other));
        }
        RunBatch(context_.verb->name, job, items, context_.settings, others);
    }

private:
    std::string InputOf(const std::string& name) const {
        return context_.folder + (IsPathSeparator(context_.folder.back()) ? "" : "/") + name;
    }

    const WatchContext& context_;
    ExportedVersions versions_;
};

}  // namespace

std::unique_ptr<WatchUnits> WatchObjects(const WatchContext& context) { return std::make_unique<ObjectUnits>(context); }
