// watch_characters.cpp -- watch --animations: each folder of the watched one
// a character, its folders its animations, one sheet a character, made
// again whenever a frame of it is saved, added or removed.
#include <sys/inotify.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>

#include "objfile/host_path.h"
#include "qdrtool/animation_option.h"
#include "qdrtool/command_line.h"
#include "qdrtool/input_names.h"
#include "qdrtool/watch_units.h"
#include "qdrtool/watch_versions.h"

namespace {

namespace fs = std::filesystem;

// The folders in a host folder, hidden ones left out, in natural order.
std::vector<std::string> FoldersIn(const std::string& hostFolder) {
    // A folder that cannot be opened gives an empty list: the iterator made with an error code is
    // then already at its end. Callers treat a folder that has just vanished like an empty one.
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(hostFolder, error)) {
        const std::string name = entry.path().filename().string();
        if (name[0] != '.' && entry.is_directory(error)) names.push_back(name);
    }
    std::sort(names.begin(), names.end(), NaturalLess);
    return names;
}

// The objects in a host folder, in natural order.
std::vector<std::string> FramesIn(const std::string& hostFolder) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(hostFolder, error)) {
        const std::string name = entry.path().filename().string();
        // Only regular files count, so a folder whose name looks like an object's is not taken for
        // a frame.
        if (IsObjectName(name) && entry.is_regular_file(error)) names.push_back(name);
    }
    std::sort(names.begin(), names.end(), NaturalLess);
    return names;
}

// Folders are reported as soon as they are created, but frames only when a writer closes them, so
// a half-written object does not start an export. IN_ONLYDIR makes the watch fail on anything but
// a folder.
constexpr uint32_t ITS_FOLDERS = IN_CREATE | IN_MOVED_TO | IN_DELETE | IN_MOVED_FROM | IN_ONLYDIR;
constexpr uint32_t ITS_FRAMES = IN_CLOSE_WRITE | IN_MOVED_TO | IN_DELETE | IN_MOVED_FROM | IN_ONLYDIR;

// Keeps a three-level tree under watch: the root, its characters and their animations. Watch
// registers the tree, UnitOf turns an event into the character it touches and extends the watches
// as folders appear, and Export makes the sheets. Changed finds the same work without events, by
// comparing the files with what Export last noted.
class CharacterUnits : public WatchUnits {
public:
    // The context is held by reference and must outlive this object. Its job must be an
    // AnimationJob, since ExportCharacter uses the cast pointer without a check.
    explicit CharacterUnits(const WatchContext& context)
        : context_(context), animations_(dynamic_cast<AnimationJob*>(context.job)) {}

    int Watch(int inotifyFd) override {
        // The root alone also reports its own removal or move. Its descriptor is kept in `root_`
        // and not in `watched_`, which holds only the folders below it.
        const int root =
            inotify_add_watch(inotifyFd, context_.hostFolder.c_str(), ITS_FOLDERS | IN_DELETE_SELF | IN_MOVE_SELF);
        if (root < 0) return root;
        root_ = root;
        for (const std::string& character : FoldersIn(context_.hostFolder)) WatchCharacter(inotifyFd, character);
        return root;
    }

    std::vector<std::string> All() override { return FoldersIn(context_.hostFolder); }

    std::string UnitOf(int inotifyFd, const inotify_event& event) override {
        if (event.mask & IN_IGNORED) {
            watched_.erase(event.wd);  // a folder below was removed: its character's own event says so
            return "";
        }
        // Events about a watched folder itself carry no name and belong to no character.
        if (event.len == 0) return "";
        const std::string name(event.name);
        const bool folder = (event.mask & IN_ISDIR) != 0;
        const bool added = (event.mask & (IN_CREATE | IN_MOVED_TO)) != 0;
        if (event.wd == root_) {
            // A new character is watched and made; a removed one keeps its sheet.
            if (!folder || name[0] == '.' || !added) return "";
            // The watch is set before the name is returned, so frames saved while the sheet is
            // being made are already reported.
            WatchCharacter(inotifyFd, name);
            return name;
        }
        const auto at = watched_.find(event.wd);
        // An event may still be queued for a watch already dropped from the map; it is ignored.
        if (at == watched_.end()) return "";
        const auto& [character, animation] = at->second;
        if (animation.empty()) {  // the character's own folder: an animation came or went
            if (!folder || name[0] == '.') return "";
            // A removed animation needs no call here, as its watch ends with an IN_IGNORED event.
            // Either way the character is returned, since its sheet gains or loses an animation.
            if (added) WatchAnimation(inotifyFd, character, name);
            return character;
        }
        return IsObjectName(name) ? character : "";
    }

    std::vector<std::string> Changed() override {
        std::vector<std::string> changed;
        const std::vector<std::string> present = FoldersIn(context_.hostFolder);
        // Forgetting characters that are gone makes one that comes back count as new, even if its
        // files are the same as before.
        std::erase_if(noted_, [&](const auto& entry) {
            return std::find(present.begin(), present.end(), entry.first) == present.end();
        });
        for (const std::string& character : present) {
            const auto at = noted_.find(character);
            // A character without a note has not been exported yet. Otherwise names and file
            // versions are compared in order, so a frame added, removed, renamed or saved again
            // makes the lists differ.
            if (at == noted_.end() || at->second != Versions(character)) changed.push_back(character);
        }
        return changed;
    }

    void Export(const std::vector<std::string>& characters) override {
        for (const std::string& character : characters) {
            // The versions are noted before the export reads the frames. A frame saved during the
            // export then differs from the note, and Changed reports it; noted afterwards, that
            // save would be missed.
            noted_[character] = Versions(character);
            ExportCharacter(character);
        }
    }

private:
    // A character's frames as they are now: each animation folder's objects
    // with the versions of their files.
    using Version = std::vector<std::pair<std::string, FileVersion>>;

    // HostOf gives the path used for the file system and the watches, ProgramOf the one handed to
    // the job and shown in messages. Mixing them up would break wherever the two forms differ.
    std::string HostOf(const std::string& character, const std::string& animation = "") const {
        return context_.hostFolder + "/" + character + (animation.empty() ? "" : "/" + animation);
    }
    std::string ProgramOf(const std::string& character, const std::string& animation = "") const {
        const std::string& folder = context_.folder;
        // The separator is added only when the folder does not end in one: "art" and "art/" both
        // give "art/hero/walk" for hero and walk. The folder must not be empty, as its last
        // character is read.
        return folder + (IsPathSeparator(folder.back()) ? "" : "/") + character +
               (animation.empty() ? "" : "/" + animation);
    }

    void WatchCharacter(int inotifyFd, const std::string& character) {
        // The watch comes before the listing, so an animation made in between is either listed or
        // reported. One met both ways does no harm: inotify gives the same descriptor for the same
        // folder, and the entry is just written again. A renamed folder likewise gets its new name
        // here.
        const int wd = inotify_add_watch(inotifyFd, HostOf(character).c_str(), ITS_FOLDERS);
        if (wd < 0) return;
        watched_[wd] = {character, ""};
        for (const std::string& animation : FoldersIn(HostOf(character)))
            WatchAnimation(inotifyFd, character, animation);
    }

    void WatchAnimation(int inotifyFd, const std::string& character, const std::string& animation) {
        const int wd = inotify_add_watch(inotifyFd, HostOf(character, animation).c_str(), ITS_FRAMES);
        if (wd >= 0) watched_[wd] = {character, animation};
    }

    Version Versions(const std::string& character) const {
        Version version;
        for (const std::string& animation : FoldersIn(HostOf(character)))
            for (const std::string& frame : FramesIn(HostOf(character, animation))) {
                FileVersion file;
                // A frame that vanishes between the listing and this read is left out, as if it
                // had been removed earlier.
                if (ReadFileVersion(HostOf(character, animation) + "/" + frame, file))
                    version.emplace_back(animation + "/" + frame, file);
            }
        return version;
    }

    // The character's sheet: its animation folders that hold objects, in
    // natural order, the others' frames guarded as inputs of the export.
    void ExportCharacter(const std::string& character) {
        std::vector<std::string> values;
        for (const std::string& animation : FoldersIn(HostOf(character)))
            if (!FramesIn(HostOf(character, animation)).empty())
                values.push_back(animation + "=" + ProgramOf(character, animation));
        const std::string input = ProgramOf(character);
        // Nothing is written in this case, so an earlier sheet stays as it was. Export has already
        // noted the versions, so Changed does not report the character again until its frames
        // change.
        if (values.empty()) {
            std::fprintf(stderr, "qdrtool: watch: %s: no animation of it holds a .3MP object yet\n", input.c_str());
            return;
        }
        std::vector<BatchItem> items, others;
        try {
            // This must come first: OwnInputs below asks the job for the inputs of the animations
            // it has just been given. The one job is set anew for each character, so exports run
            // one after another.
            animations_->TakeAnimations(values);
            const std::vector<std::string> outputs = context_.job->OutputPaths(input, context_.target);
            items.push_back({outputs.front(), outputs, context_.job->OwnInputs()});
        } catch (const std::runtime_error& error) {  // a name that is no animation's, say
            // The message is printed and only this character is skipped; Export goes on with the
            // next.
            std::fprintf(stderr, "qdrtool: watch: %s: %s\n", input.c_str(), error.what());
            return;
        }
        // The other characters' folders are read afresh for each export, so the guard covers
        // frames added since the last one. Their items name no outputs and only keep this sheet
        // from landing on another character's frame.
        for (const std::string& other : FoldersIn(context_.hostFolder)) {
            if (other == character) continue;
            for (const std::string& animation : FoldersIn(HostOf(other)))
                for (const std::string& frame : FramesIn(HostOf(other, animation)))
                    others.push_back({ProgramOf(other, animation) + "/" + frame, {}, {}});
        }
        RunBatch(context_.verb->name, *context_.job, items, context_.settings, others);
    }

    const WatchContext& context_;
    AnimationJob* animations_;
    int root_ = -1;
    // An empty animation marks the character's own folder, which is how UnitOf tells folder events
    // from frame events.
    std::map<int, std::pair<std::string, std::string>> watched_;  // watch -> (character, animation or "")
    std::map<std::string, Version> noted_;                        // character -> its frames at its last export
};

}  // namespace

std::unique_ptr<WatchUnits> WatchCharacters(const WatchContext& context) {
    return std::make_unique<CharacterUnits>(context);
}
