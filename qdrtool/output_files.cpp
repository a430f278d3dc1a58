// output_files.cpp -- replacing a verb's outputs together.
#include "qdrtool/output_files.h"

#include "qdrtool/command_line.h"

void WriteOutputFiles(const std::vector<FileContents>& files) {
    std::string failedPath, message;
    if (!ReplaceFilesContents(files, failedPath, message)) throw InputError(failedPath, "cannot write: " + message);
}
