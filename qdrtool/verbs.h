// verbs.h -- qdrtool's verbs, one file each, and what a verb is to the rest
// of the program.
//
// A verb declares its own options and does its work on one input at a time;
// everything around that is shared (qdrtool/verb_runner.cpp): the inputs and
// -o, a folder of outputs named after the inputs, -j, --quiet, --progress,
// the writing of the outputs, the result lines and the summary.
//
// To add a verb: write NAME_verb.cpp with a VerbJob subclass whose members
// are its option values, a `declare` function that binds them with the
// calls of qdrtool/command_line.h and returns the job, and
// `const Verb NAME_VERB`; declare it below, add it to VERBS in
// qdrtool/main.cpp and the file to qdrtool/CMakeLists.txt, and give it an
// entry in docs/man/qdrtool.1.scd (a test holds the page to the help).
// To add an option to a verb: a member of its job and one Add...Option call
// in its `declare`; the help, the usage line and the check follow.
#pragma once

#include <CLI/CLI.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "objfile/file_access.h"

// One file a verb made, with the facts a user needs next, shown after its
// name on the file's result line ("8 frames of 46 x 64 in 368 x 64").
struct OutputFile {
    FileContents contents;
    std::string facts;
};

// What a verb made of one input. The files are written together or not at
// all, and never over one of the guarded files (those the verb read, by
// device and inode); notes go to standard error after they are written ("20
// cubes of the stored-only column and row were left out"); shown goes to
// standard output as it is (info's report when it writes no file).
struct VerbResult {
    std::vector<OutputFile> files;
    std::vector<std::string> guarded;
    std::vector<std::string> notes;
    std::string shown;
};

// Where -o points.
struct OutputTarget {
    std::string path;     // as given; "" when -o was not given
    bool folder = false;  // outputs named after their inputs, in that folder
};

// A verb's option values, as parsed, and its work on one input. Run is
// called from several threads at once, so it only reads the job.
class VerbJob {
public:
    virtual ~VerbJob() = default;

    // Once after parsing, before any input: checks between options (throws
    // UsageError) and reads what every input shares (throws InputError).
    virtual void Prepare() {}

    // The extensions of the files made of one input in a folder of outputs,
    // the main file first (".png", ".json").
    virtual std::vector<std::string> Extensions() const = 0;

    // The files made of input, in the order of Extensions: in a folder, the
    // input's stem with each extension (see FolderOutputs); otherwise -o.
    // Throws UsageError or InputError when they cannot be.
    virtual std::vector<std::string> OutputPaths(const std::string& input, const OutputTarget& target) const;

    // Reads input and makes what the outputs will hold. Throws InputError
    // naming the file and why.
    virtual VerbResult Run(const std::string& input, const std::vector<std::string>& outputs) const = 0;

    // The memory Run is expected to take on input at its peak, in bytes,
    // judged before it reads the input: from the options and, where sizes
    // follow from it, the object's base (PeekObjectBase). A run starts an
    // input only while this and the estimates of those being worked on fit
    // its budget (--memory). Called from several threads at once; an
    // exception counts as SMALL_JOB_MEMORY, the default, which is for verbs
    // that hold one object and files of a few hundred kilobytes.
    virtual uint64_t MemoryEstimate(const std::string& input) const;
};

constexpr uint64_t SMALL_JOB_MEMORY = uint64_t{8} << 20;

// folder + the input's stem, in the input's case, + each extension.
std::vector<std::string> FolderOutputs(const std::string& input, const std::string& folder,
                                       const std::vector<std::string>& extensions);

// A count as result lines show it: "1,234".
std::string WithThousands(long long number);

struct Verb {
    const char* name;
    const char* summary;      // one line for qdrtool --help
    const char* usageHead;    // after "usage: qdrtool ": the verb, its input and -o
    const char* description;  // the paragraph of its --help
    bool needsOutput;         // -o is required
    // Declares the verb's options on app, bound to the members of the job it
    // returns, which lives as long as the parse and the run.
    std::unique_ptr<VerbJob> (*declare)(CLI::App& app);
};

extern const Verb RENDER_VERB;
extern const Verb SHEET_VERB;
extern const Verb INFO_VERB;
extern const Verb VOX_VERB;
extern const Verb IMPORT_VERB;
extern const Verb GLB_VERB;
extern const Verb PALETTE_VERB;
extern const Verb TRANSFORM_VERB;
