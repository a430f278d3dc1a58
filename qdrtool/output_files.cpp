// output_files.cpp -- replacing a verb's outputs together, never over its inputs.
#include "qdrtool/output_files.h"

#include <utility>

#include "qdrtool/command_line.h"

namespace {

void CheckOutputsAreNotInputs(const std::vector<FileContents>& files, const std::vector<std::string>& inputs) {
    // Names alone cannot tell: a link, a hard link, another letter case or a
    // path through ".." may all reach the one file.
    std::vector<std::pair<FileIdentity, std::string>> inputFiles;
    for (const std::string& input : inputs) {
        FileIdentity identity;
        if (FindFileIdentity(input, identity)) inputFiles.emplace_back(identity, input);
    }
    std::vector<FileIdentity> outputFiles;
    for (const FileContents& file : files) {
        FileIdentity identity;
        if (!FindFileIdentity(file.path, identity)) continue;  // a new file
        for (const auto& [input, name] : inputFiles)
            if (identity == input) throw InputError(file.path, "cannot write: it is the input " + name + " too");
        for (const FileIdentity& other : outputFiles)
            if (identity == other) throw InputError(file.path, "cannot write: it is another output too");
        outputFiles.push_back(identity);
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
