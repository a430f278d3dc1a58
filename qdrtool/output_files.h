// output_files.h -- writing a verb's output files the way the editor saves:
// a temporary file beside each, renamed over the old one only when all are
// written, so a failure leaves no half-written or lost file.
#pragma once

#include <string>
#include <vector>

#include "objfile/file_access.h"

// Writes them all or, throwing InputError naming the file that failed and
// why, none. Each output must be a regular file or absent ("not a file"
// otherwise, and the entry is left alone); a symbolic link has the file it
// leads to replaced and stays a link. An output that is the same file as one
// of `inputs` (the files the verb read), or as another output, by device and
// inode whatever the names, is refused before anything is written.
void WriteOutputFiles(const std::vector<FileContents>& files, const std::vector<std::string>& inputs);

// The same checks, then each content in its temporary file, not yet synced
// (objfile/file_access.h: SyncStagedFile, CommitStagedFiles), for a run of
// many files that makes them durable together. Throws InputError, leaving
// nothing behind.
std::vector<StagedFile> StageOutputFiles(const std::vector<FileContents>& files,
                                         const std::vector<std::string>& inputs);
