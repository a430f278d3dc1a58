// output_files.cpp -- replacing a verb's outputs together, never over its inputs.
#include "qdrtool/output_files.h"

#include <utility>

#include "objfile/host_path.h"
#include "qdrtool/command_line.h"

namespace {

// Where an output lands: the file it names when there is one, else its
// folder and its new name, so that two spellings of one new file are known
// as one as well.
struct OutputPlace {
    FileIdentity file;  // the existing file, or the folder of a new one
    bool exists = false;
    std::string newName;  // a new file's name in that folder
    bool operator==(const OutputPlace&) const = default;
};

bool FindOutputPlace(const std::string& path, OutputPlace& place) {
    place.exists = FindFileIdentity(path, place.file);
    if (place.exists) return true;
    const std::string folder = DirectoryPart(path);
    place.newName = FinalComponent(path);
    return FindFileIdentity(folder.empty() ? "." : folder, place.file);
}

void CheckOutputsAreNotInputs(const std::vector<FileContents>& files, const std::vector<std::string>& inputs) {
    // Names alone cannot tell: a link, a hard link, another letter case or a
    // path through ".." may all reach the one file.
    std::vector<std::pair<FileIdentity, std::string>> inputFiles;
    for (const std::string& input : inputs) {
        FileIdentity identity;
        if (FindFileIdentity(input, identity)) inputFiles.emplace_back(identity, input);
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
