// output_file.h -- opening a named output for writing without hanging on a
// pipe that nothing reads.
#pragma once

#include <cstdio>
#include <string>

// Opens path for writing as fopen(path, "wb") does: a new name is made as a
// file (0666 less the umask), a regular file is emptied, a device, terminal
// or pipe is opened as it is (so "/dev/stdout" is the program's standard
// output). A FIFO that no process has open for reading fails at once with
// ENXIO, where a plain open would wait for a reader for ever; one with a
// reader is written as usual. The stream is not inherited across exec.
// nullptr with errno set on failure.
FILE* OpenOutputFile(const std::string& path);

// Why OpenOutputFile(path) failed with error: "nothing reads that pipe" for
// a FIFO without a reader, else the system's text for error.
std::string OutputOpenFailure(const std::string& path, int error);
