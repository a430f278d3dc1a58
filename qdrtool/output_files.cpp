// output_files.cpp -- replacing a verb's outputs together, never over its inputs.
#include "qdrtool/output_files.h"

#include <sys/stat.h>

#include <map>
#include <optional>
#include <tuple>
#include <utility>

#include "common/ascii.h"
#include "objfile/host_path.h"
#include "qdrtool/command_line.h"
#include "qdrtool/standard_streams.h"

namespace {

// Where an output lands: the file it names when there is one, else its
// folder and its new name, so that two spellings of one new file are known
// as one as well. Names are found without regard to case, so two names of
// one new file in different letter case are one file once the first is made.
struct OutputPlace {
    FileIdentity file;  // the existing file, or the folder of a new one
    bool exists = false;
    std::string newName;  // a new file's name in that folder, in lower case
    bool operator==(const OutputPlace&) const = default;
};

// False for standard output, which is no place on the disk.
bool FindOutputPlace(const std::string& path, OutputPlace& place) {
    if (IsStandardStream(path)) return false;
    // Found as a file is made, so that a new name in a folder already listed
    // costs no look at the disk (objfile/host_path.h).
    bool found = false;
    const std::string host = HostPathForCreating(path, &found);
    struct stat info;
    place.exists = found && stat(host.c_str(), &info) == 0;
    if (place.exists) {
        place.file = {static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino)};
        return true;
    }
    const std::string folder = DirectoryPart(path);
    place.newName = LowerCaseAscii(FinalComponent(path));
    return FindFileIdentity(folder.empty() ? "." : folder, place.file);
}

void CheckOutputsAreNotInputs(const std::vector<FileContents>& files, const std::vector<std::string>& inputs) {
    // Names alone cannot tell: a link, a hard link, another letter case or a
    // path through ".." may all reach the one file.
    std::vector<std::pair<FileIdentity, std::string>> inputFiles;
    for (const std::string& input : inputs) {
        FileIdentity identity;
        if (!IsStandardStream(input) && FindFileIdentity(input, identity)) inputFiles.emplace_back(identity, input);
    }
    std::vector<OutputPlace> outputPlaces;
    for (const FileContents& file : files) {
        OutputPlace place;
        if (!FindOutputPlace(file.path, place)) continue;  // no folder: the write itself says so
        for (const auto& [input, name] : inputFiles)
            if (place.exists && place.file == input)
                throw InputError(file.path, "cannot write: it is the input " + name + " too");
        for (const OutputPlace& other : outputPlaces)
            if (place == other) throw InputError(file.path, "cannot write: it is another output too");
        outputPlaces.push_back(place);
    }
}

}  // namespace

void WriteOutputFiles(const std::vector<FileContents>& files, const std::vector<std::string>& inputs) {
    CheckOutputsAreNotInputs(files, inputs);
    std::string failedPath, message;
    if (!ReplaceFilesContents(files, failedPath, message)) throw InputError(failedPath, "cannot write: " + message);
}

std::vector<StagedFile> StageOutputFiles(const std::vector<FileContents>& files,
                                         const std::vector<std::string>& inputs) {
    CheckOutputsAreNotInputs(files, inputs);
    std::vector<StagedFile> staged;
    std::string failedPath, message;
    if (!StageFilesContents(files, staged, failedPath, message))
        throw InputError(failedPath, "cannot write: " + message);
    return staged;
}

std::vector<OutputRefusal> CheckRunOutputs(const std::vector<BatchItem>& items, const std::vector<BatchItem>& others,
                                           const ForEachIndex& forEach) {
    std::vector<OutputRefusal> refusals(items.size());
    if (items.size() + others.size() < 2) return refusals;  // nothing to set against each other
    std::vector<const BatchItem*> all;                      // items first, then the others
    for (const BatchItem& item : items) all.push_back(&item);
    for (const BatchItem& item : others) all.push_back(&item);

    // The file each input names and the place each output lands, looked up
    // on the disk (most of the time this takes, so on the pool when given).
    std::vector<std::optional<FileIdentity>> inputFiles(all.size());
    std::vector<std::vector<std::optional<OutputPlace>>> places(all.size());
    const auto lookUp = [&](size_t i) {
        FileIdentity file;
        if (!IsStandardStream(all[i]->input) && FindFileIdentity(all[i]->input, file)) inputFiles[i] = file;
        places[i].resize(all[i]->outputs.size());
        for (size_t o = 0; o < all[i]->outputs.size(); ++o) {
            OutputPlace place;
            if (FindOutputPlace(all[i]->outputs[o], place)) places[i][o] = place;  // no folder: the write says so
        }
    };
    if (forEach) {
        forEach(all.size(), lookUp);
    } else {
        for (size_t i = 0; i < all.size(); ++i) lookUp(i);
    }

    // Each file read, with the inputs that name it; each place written, with
    // the outputs that land there, as (input, output) indices.
    const auto key = [](const FileIdentity& file) { return std::make_pair(file.device, file.inode); };
    std::map<std::pair<uint64_t, uint64_t>, std::vector<size_t>> readers;
    std::map<std::tuple<uint64_t, uint64_t, bool, std::string>, std::vector<std::pair<size_t, size_t>>> writers;
    for (size_t i = 0; i < all.size(); ++i) {
        if (inputFiles[i]) readers[key(*inputFiles[i])].push_back(i);
        for (size_t o = 0; o < places[i].size(); ++o)
            if (const std::optional<OutputPlace>& place = places[i][o])
                writers[{place->file.device, place->file.inode, place->exists, place->newName}].push_back({i, o});
    }

    for (size_t i = 0; i < items.size(); ++i) {
        for (size_t o = 0; o < places[i].size() && refusals[i].reason.empty(); ++o) {
            if (!places[i][o]) continue;
            const OutputPlace& place = *places[i][o];
            const std::string& path = all[i]->outputs[o];
            if (place.exists) {
                const auto read = readers.find(key(place.file));
                // The input's own file is its verb's to guard: palette --apply
                // may write over it, and so may a name that is that file.
                const bool own = inputFiles[i] && key(*inputFiles[i]) == key(place.file);
                if (read != readers.end() && !own) {
                    refusals[i] = {path, "cannot write: it is the input " + all[read->second.front()]->input + " too"};
                    break;
                }
            }
            for (const auto& [j, k] : writers[{place.file.device, place.file.inode, place.exists, place.newName}]) {
                if (j == i) continue;  // one input's own outputs: StageOutputFiles
                const std::string& other = all[j]->outputs[k];
                refusals[i] = {path, SameIgnoringAsciiCase(other, path)
                                         ? "cannot write: it is the output of " + all[j]->input + " too"
                                         : "cannot write: it is the output " + other + " of " + all[j]->input + " too"};
                break;
            }
        }
    }
    return refusals;
}
