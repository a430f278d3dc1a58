// command_line.h -- the command line of one qdrtool verb: its options, its
// input and output, and the two ways a verb fails.
//
// Conventions: `qdrtool VERB IN [options] -o OUT`, options spelled out
// (`--angle 30` or `--angle=30`), messages on standard error as
// `qdrtool: VERB: FILE: reason`. Exit status 0 done, 1 bad input, 2 usage.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

constexpr int EXIT_DONE = 0;
constexpr int EXIT_BAD_INPUT = 1;
constexpr int EXIT_USAGE = 2;

// The command line does not fit the verb's usage: an unknown option, a
// missing value, no input. The verb's usage is printed with the message.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The input is bad or cannot be used: printed as one line naming the file.
struct InputError : std::runtime_error {
    InputError(std::string fileName, const std::string& reason)
        : std::runtime_error(reason), file(std::move(fileName)) {}
    std::string file;
};

// What a verb accepts: options that take a value and plain flags.
struct VerbSyntax {
    std::vector<std::string> valueOptions;  // e.g. "--angle"; "-o" is always one
    std::vector<std::string> flags;         // e.g. "--crop"
    int inputs = 1;                         // how many plain arguments (files) it takes
    bool needsOutput = true;                // -o is required
};

struct VerbArguments {
    std::vector<std::string> inputs;
    std::string output;                         // -o, or "" when not given
    std::map<std::string, std::string> values;  // option -> value as typed
    std::vector<std::string> flags;             // the flags given

    bool Has(const std::string& flag) const;
    // The option's value, or fallback when it was not given.
    std::string Value(const std::string& option, const std::string& fallback) const;
};

// Parses args (everything after the verb) against syntax; throws UsageError.
VerbArguments ParseVerbArguments(const std::vector<std::string>& args, const VerbSyntax& syntax);

// A whole number from low to high, or InputError(file, "<what> must be ...").
int WholeNumberIn(const std::string& text, int low, int high, const std::string& file, const std::string& what);
