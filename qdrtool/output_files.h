// output_files.h -- writing a verb's output files the way the editor saves:
// a temporary file beside each, renamed over the old one only when all are
// written, so a failure leaves no half-written or lost file.
#pragma once

#include <vector>

#include "objfile/file_access.h"

// Writes them all or, throwing InputError naming the file that failed and
// why, none.
void WriteOutputFiles(const std::vector<FileContents>& files);
