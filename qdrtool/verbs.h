// verbs.h -- qdrtool's verbs, one file each, and what a verb is to the rest
// of the program.
//
// A verb declares its own options and does its work on one input at a time
// (or, when its job joins its inputs, on all of them at once); everything
// around that is shared (qdrtool/verb_runner.cpp): the inputs and
// -o, a folder of outputs named after the inputs, -j, --quiet, --progress,
// the writing of the outputs, the result lines and the summary.
//
// Each verb is one `Verb` below, filled by member name in its own file, and
// AllVerbs is the one list of them: the choice of the verb, qdrtool --help,
// the verb's --help and usage, watch's choices and the tests all read them.
//
// To add a verb:
// 1. Write qdrtool/NAME_verb.cpp: a VerbJob subclass whose members are its
//    option values, a `declare` function that binds them with the calls of
//    qdrtool/command_line.h and returns the job, and
//    `const Verb NAME_VERB = {.name = ..., ...}` with every member filled.
//    Set `.watch` when `qdrtool watch` may run it.
// 2. Declare it at the end of this file, and give it its place in VERBS in
//    qdrtool/verb_list.cpp, the order of qdrtool --help.
// 3. Add the file to qdrtool/CMakeLists.txt.
// 4. Give it an entry in the VERBS section of docs/man/qdrtool.1.scd, in
//    the list's order, as `*NAME* _INPUT_ *-o* _OUTPUT_ [*--option* ...]`
//    naming every option of its own (the verb_table tests hold the page to
//    the list, and man_pages_name_the_options to the help), and a line in
//    README.md's table of verbs.
// The tests of the help and of every range take the verb from the list.
//
// To add an option to a verb: a member of its job and one Add...Option call
// in its `declare`; the help, the usage line and the check follow. Name it in
// the verb's entry of the man page.
#pragma once

#include <CLI/CLI.hpp>
#include <array>
#include <cstdint>
#include <memory>
#include <span>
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

// The text one input shows on standard output (VerbResult::shown), with
// the input's name as given.
struct ShownText {
    std::string input;
    std::string text;
};

// Where -o points.
struct OutputTarget {
    std::string path;     // as given; "" when -o was not given
    bool folder = false;  // outputs named after their inputs, in that folder
};

struct Verb;

// A verb's option values, as parsed, and its work on one input. Run is
// called from several threads at once, so it only reads the job.
class VerbJob {
public:
    virtual ~VerbJob() = default;

    // The verb whose `declare` made the job (set by DeclareVerb,
    // qdrtool/verb_runner.h).
    const Verb* verb = nullptr;

    // Once after parsing, before any input: checks between options (throws
    // UsageError) and reads what every input shares (throws InputError).
    virtual void Prepare() {}

    // The extensions of the files made of one input in a folder of outputs,
    // the main file first (".png", ".json"): the verb's `extensions`, unless
    // an option changes them (info --json writes ".json").
    virtual std::vector<std::string> Extensions() const;

    // The files made of input, in the order of Extensions: in a folder, the
    // input's stem with each extension (see FolderOutputs); otherwise -o.
    // Throws UsageError or InputError when they cannot be.
    virtual std::vector<std::string> OutputPaths(const std::string& input, const OutputTarget& target) const;

    // Reads input and makes what the outputs will hold. Throws InputError
    // naming the file and why.
    virtual VerbResult Run(const std::string& input, const std::vector<std::string>& outputs) const = 0;

    // A job that makes one set of files of all its inputs together (a sheet
    // of animations, whose frames its options name) says so, after parsing
    // and before Prepare. Its run is then one item: the plain inputs and
    // then OwnInputs, whose files RunJoined makes, named by OutputPaths of
    // the first of them; -o must name a file.
    virtual bool JoinsInputs() const { return false; }
    // The inputs the job's own options name, once Prepare has found them.
    virtual std::vector<std::string> OwnInputs() const { return {}; }
    // Why a joined run takes no plain inputs besides its own, or nullptr
    // when it does.
    virtual const char* NoPlainInputs() const { return nullptr; }
    // A joined run's work, as Run's; the result guards every input read.
    virtual VerbResult RunJoined(const std::vector<std::string>& inputs,
                                 const std::vector<std::string>& outputs) const {
        return Run(inputs.front(), outputs);
    }

    // The memory Run is expected to take on input at its peak, in bytes,
    // judged before it reads the input: from the options and, where sizes
    // follow from it, the object's base (PeekObjectBase). A run starts an
    // input only while this and the estimates of those being worked on fit
    // its budget (--memory). Called from several threads at once; an
    // exception counts as SMALL_JOB_MEMORY, the default, which is for verbs
    // that hold one object and files of a few hundred kilobytes.
    virtual uint64_t MemoryEstimate(const std::string& input) const;

    // What standard output shows of the texts of a run's inputs, in their
    // order. One text stands as it is; several (info A.3MP B.3MP) each
    // under a line "==> NAME <==" and a blank line apart, as head(1) shows
    // several files ("==> standard input <==" for "-"). A verb whose text is
    // a document of its own joins them its own way.
    virtual std::string ShownTogether(const std::vector<ShownText>& shown) const;
};

constexpr uint64_t SMALL_JOB_MEMORY = uint64_t{8} << 20;

// folder + the input's stem, in the input's case, + each extension.
std::vector<std::string> FolderOutputs(const std::string& input, const std::string& folder,
                                       const std::vector<std::string>& extensions);

// The most files a verb makes of one input in a folder of outputs.
constexpr size_t MAX_VERB_EXTENSIONS = 2;

// How `qdrtool watch` runs a verb, chosen by a flag of its own.
struct WatchChoice {
    const char* flag = nullptr;  // "--sheet"; nullptr: watch cannot run the verb
    const char* help = nullptr;  // the flag's help in watch's
    int place = 0;               // the flag's place among watch's, from 1; the first is the default
};

// A verb: everything the program, its help and its tests know of it. Each is
// filled by member name, every member given (C++20 designated initializers).
// It holds only constants, so it is ready before any code runs at start-up
// (watch's list of its choices is read from the verbs then).
struct Verb {
    const char* name = nullptr;
    const char* summary = nullptr;  // one line for qdrtool --help
    const char* input = nullptr;    // the inputs' name in the usage ("IN.3MP")
    // -o's value in the usage, before the main extension: "OUT" shows as
    // OUT.png. nullptr: -o may be left out, and names only a folder.
    const char* output = nullptr;
    // The files made of one input in a folder of outputs, by their
    // extensions, the main file first; the places left are nullptr.
    std::array<const char*, MAX_VERB_EXTENSIONS> extensions = {};
    const char* description = nullptr;  // the paragraph of its --help
    WatchChoice watch = {};             // watch's choice of it, if any
    // Declares the verb's options on app, bound to the members of the job it
    // returns, which lives as long as the parse and the run.
    std::unique_ptr<VerbJob> (*declare)(CLI::App& app) = nullptr;
};

// Every verb, in the order of qdrtool --help (qdrtool/verb_list.cpp).
std::span<const Verb* const> AllVerbs();
// The verb of that name, or nullptr.
const Verb* FindVerb(const std::string& name);
// The verbs watch can run, in the order of their places: the first is the
// default.
std::vector<const Verb*> WatchedVerbs();
// The verb's extensions, without the places left.
std::vector<std::string> VerbExtensions(const Verb& verb);

// The verbs, each defined in its own file and listed in qdrtool/verb_list.cpp.
extern const Verb RENDER_VERB;
extern const Verb SHEET_VERB;
extern const Verb SLICES_VERB;
extern const Verb ATLAS_VERB;
extern const Verb INFO_VERB;
extern const Verb VOX_VERB;
extern const Verb IMPORT_VERB;
extern const Verb GLB_VERB;
extern const Verb PALETTE_VERB;
extern const Verb TRANSFORM_VERB;
