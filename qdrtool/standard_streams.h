// standard_streams.h -- "-" as a file name: standard input as an input, read
// whole and once, and standard output as an output.
//
// As most console tools read it, "-" given as an input is standard input and
// given to -o (or to an option that names a file a verb writes) standard
// output. Standard input never names an output: a folder of outputs takes no
// name from it. A file that really is named "-" is reached as "./-".
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The name that stands for standard input or standard output.
constexpr const char* STANDARD_STREAM = "-";

// True for "-".
bool IsStandardStream(const std::string& name);

// How a header or a message names the stream: "standard input".
constexpr const char* STANDARD_INPUT_NAME = "standard input";

// Standard input's bytes from its start: at most limit + 1 of them, so that
// a caller tells an input that holds more than limit bytes by the size.
// Read on the first call, from the calling thread, and kept: every reader of
// "-" in a run sees the same bytes, and a later call for a larger limit reads
// on from where the first stopped. A terminal is refused rather than waited
// on, and so is a closed standard input. Throws InputError naming "-" and
// why. Safe from any thread.
std::vector<uint8_t> ReadStandardInput(size_t limit);

// Writes a whole file's bytes to standard output and flushes it; false with
// the reason ("broken pipe", "disk full") when it cannot.
bool WriteStandardOutput(const std::vector<uint8_t>& bytes, std::string& message);
