// batch_run.h -- one verb over many inputs in one process: N at a time on a
// pool of threads, each refusal on its own line, the outputs written safely
// and their result lines.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "qdrtool/output_files.h"
#include "qdrtool/verbs.h"

// The memory the inputs worked on at once may take together unless --memory
// says otherwise: 1 GiB.
constexpr int DEFAULT_MEMORY_MIB = 1024;

struct BatchSettings {
    int jobs = 1;           // inputs worked on at once, 1 or more
    bool quiet = false;     // no result lines
    bool progress = false;  // the progress line even when standard error is no terminal
    bool oneLine = false;   // one result line an input (its main file), not one a file
    // An input is started only while the memory its job estimates
    // (VerbJob::MemoryEstimate) and that of the inputs being worked on fit
    // this; one that needs more than all of it is worked on alone.
    uint64_t memoryBudget = uint64_t{DEFAULT_MEMORY_MIB} << 20;
};

struct BatchCounts {
    int written = 0;  // inputs whose files were all written
    int refused = 0;  // inputs refused: nothing of theirs written
};

// Runs job on every item. A refused input (bad file, a file that cannot be
// written) is said on standard error as `qdrtool: VERB: FILE: reason` and
// the others go on. Each written file gets its result line "NAME: facts" on
// standard output unless quiet; a file named "-" goes to standard output
// itself, before the item's other files are renamed into place, and then
// the run's result lines go to standard error. The texts the items show go
// to standard output at the end, joined by the job (VerbJob::ShownTogether). Before anything is written, the outputs of
// all items are checked against each other and against every input, the
// items' and those of `others` (CheckRunOutputs), and each folder written
// into is cleared of the temporary files of runs that ended early, the first
// time this process writes there (one line on standard error says how many).
BatchCounts RunBatch(const char* verbName, const VerbJob& job, const std::vector<BatchItem>& items,
                     const BatchSettings& settings, const std::vector<BatchItem>& others = {});

// The summary of a run of several files: "1000 files: 987 written, 13 refused".
std::string SummaryLine(const BatchCounts& counts);

// The number of processors this process may run on (at least 1).
int ProcessorCount();
