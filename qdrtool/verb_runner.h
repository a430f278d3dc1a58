// verb_runner.h -- one verb's command line from start to end: the options
// every verb shares (the inputs, -o, -j, --memory, --quiet, --progress)
// around the verb's own, the plan of which input makes which files, and the
// run.
#pragma once

#include <string>
#include <vector>

#include "qdrtool/batch_run.h"
#include "qdrtool/verbs.h"

// The options every verb takes besides its own.
struct CommonOptions {
    std::vector<std::string> inputs;
    std::string output;
    int jobs = 1;
    int memoryMib = DEFAULT_MEMORY_MIB;
    bool quiet = false;
    bool progress = false;

    // -j, --quiet, --progress and --memory as a run takes them.
    BatchSettings Settings(bool oneLine) const;
};

// Declares -o on app, with outputName as its value's name ("OUT.png"), and
// the inputs as the plain arguments when `inputs` is true.
void DeclareInputsAndOutput(CLI::App& app, CommonOptions& options, const std::string& outputName, bool inputs = true);
// Declares -j, --memory, --quiet and --progress; -j's default is the
// processor count.
void DeclareRunOptions(CLI::App& app, CommonOptions& options, bool progress = true);

// Makes the folder and those above it that are missing; throws InputError,
// naming the part of the path that is a file when there is one.
void MakeFolder(const std::string& folder);

// Runs verb on args (everything after its name) and returns the exit status.
int RunVerb(const Verb& verb, const std::vector<std::string>& args);
