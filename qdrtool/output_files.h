// output_files.h -- writing a verb's output files the way the editor saves:
// a temporary file beside each, renamed over the old one only when all are
// written, so a failure leaves no half-written or lost file; and the outputs
// of a whole run checked against its inputs and each other.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "objfile/file_access.h"

// Writes them all or, throwing InputError naming the file that failed and
// why, none. Each output must be a regular file or absent ("not a file"
// otherwise, and the entry is left alone); a symbolic link has the file it
// leads to replaced and stays a link. An output that is the same file as one
// of `inputs` (the files the verb read), or as another output, by device and
// inode whatever the names, is refused before anything is written. "-"
// (standard input or output) is no file here: the caller writes standard
// output itself.
void WriteOutputFiles(const std::vector<FileContents>& files, const std::vector<std::string>& inputs);

// The same checks, then each content in its temporary file, not yet synced
// (objfile/file_access.h: SyncStagedFile, CommitStagedFiles), for a run of
// many files that makes them durable together. Throws InputError, leaving
// nothing behind.
std::vector<StagedFile> StageOutputFiles(const std::vector<FileContents>& files,
                                         const std::vector<std::string>& inputs);

// One input of a run and the files it makes; in a joined run (a job that
// JoinsInputs), every input in `joined`, `input` the first of them.
struct BatchItem {
    std::string input;
    std::vector<std::string> outputs;
    std::vector<std::string> joined;
};

// Why one input of a run may not write its files: the output and the reason
// ("cannot write: it is the input B.3MP too"); empty when it may.
struct OutputRefusal {
    std::string file;
    std::string reason;
};

// The outputs of a whole run checked together before any is written, each by
// the file it finally names (links followed; a new file by its folder and its
// name without regard to case). An output of one of `items` is refused when
// it is the input of another of `items` or of `others`, or the same file as
// an output of another of them. `others` are inputs that this run does not
// make but whose files it must leave alone (watch: the watched folder's other
// objects). An input's outputs against its own input and against each other
// are left to StageOutputFiles, which knows what the verb read. Returns one
// refusal for each of `items`, in their order.
// The files are looked up through `forEach`, which calls work(i) for every i
// below count, in any order and on any number of threads (a run's pool);
// without it, one after the other.
using ForEachIndex = std::function<void(size_t count, const std::function<void(size_t)>& work)>;
std::vector<OutputRefusal> CheckRunOutputs(const std::vector<BatchItem>& items, const std::vector<BatchItem>& others,
                                           const ForEachIndex& forEach = {});
