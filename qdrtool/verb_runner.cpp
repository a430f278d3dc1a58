// verb_runner.cpp -- a verb's command line parsed, planned and run.
#include "qdrtool/verb_runner.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <new>
#include <system_error>

#include "common/ascii.h"
#include "objfile/host_path.h"
#include "qdrtool/batch_run.h"
#include "qdrtool/command_line.h"
#include "qdrtool/input_names.h"
#include "qdrtool/object_input.h"
#include "qdrtool/standard_streams.h"

namespace {

// The name -o's value goes by in the verb's usage ("OUT.png"), or "FOLDER/".
std::string OutputName(const Verb& verb) {
    if (verb.output == nullptr) return "FOLDER/";
    return std::string(verb.output) + (verb.extensions[0] != nullptr ? verb.extensions[0] : "");
}

}  // namespace

std::vector<std::string> FolderOutputs(const std::string& input, const std::string& folder,
                                       const std::vector<std::string>& extensions) {
    std::string prefix = folder;
    // An empty folder gets no separator, which would turn the path into one from the root.
    if (!prefix.empty() && !IsPathSeparator(prefix.back())) prefix += '/';
    std::vector<std::string> paths;
    for (const std::string& extension : extensions) paths.push_back(prefix + FileStem(input) + extension);
    return paths;
}

std::vector<std::string> VerbJob::Extensions() const {
    if (verb == nullptr) return {};
    return VerbExtensions(*verb);
}

std::vector<std::string> VerbJob::OutputPaths(const std::string& input, const OutputTarget& target) const {
    // Without a folder there is one path, however many extensions the verb has; a verb that makes
    // more files of one input has to override this.
    if (target.folder) return FolderOutputs(input, target.path, Extensions());
    return {target.path};
}

uint64_t VerbJob::MemoryEstimate(const std::string&) const { return SMALL_JOB_MEMORY; }

std::string VerbJob::ShownTogether(const std::vector<ShownText>& shown) const {
    if (shown.size() == 1) return shown.front().text;
    std::string text;
    for (const ShownText& one : shown) {
        if (!text.empty()) text += "\n";
        text += "==> " + (IsStandardStream(one.input) ? std::string(STANDARD_INPUT_NAME) : one.input) + " <==\n";
        text += one.text;
        if (!one.text.empty() && one.text.back() != '\n') text += "\n";
    }
    return text;
}

std::unique_ptr<VerbJob> DeclareVerb(const Verb& verb, CLI::App& app) {
    std::unique_ptr<VerbJob> job = verb.declare(app);
    job->verb = &verb;
    return job;
}

std::string UsageHead(const Verb& verb) {
    const std::string head = std::string(verb.name) + " " + verb.input + "...";
    return verb.output == nullptr ? head : head + " -o " + OutputName(verb);
}

void DeclareInputsAndOutput(CLI::App& app, CommonOptions& options, const std::string& outputName, bool inputs) {
    app.set_help_flag();  // --help is ours: the verb's help, made in VerbHelp
    if (inputs) app.add_option("inputs", options.inputs)->group("");
    const bool folderOnly = !outputName.empty() && outputName.back() == '/';
    app.add_option("-o,--output", options.output,
                   folderOnly ? "the folder to write into (made when missing), each output named after its input"
                              : "the file to write (replaced safely; - for standard output), or a folder (one that "
                                "exists, or a name ending in /) for the outputs of several inputs, each named after "
                                "its input")
        ->type_name(outputName);
}

BatchSettings CommonOptions::Settings(bool oneLine) const {
    BatchSettings settings;
    settings.jobs = jobs;
    settings.quiet = quiet;
    settings.progress = progress;
    settings.oneLine = oneLine;
    settings.memoryBudget = static_cast<uint64_t>(memoryMib) << 20;
    return settings;
}

void DeclareRunOptions(CLI::App& app, CommonOptions& options, bool progress) {
    options.jobs = ProcessorCount();
    AddWholeNumberOption(app, "-j", "N", options.jobs, 1, 1024, "files worked on at once", "one a processor");
    AddWholeNumberOption(app, "--memory", "MIB", options.memoryMib, 1, 1 << 20,
                         "the memory the files worked on at once may take together, in MiB, as estimated before "
                         "each is read; a file that needs more than all of it is worked on alone");
    AddFlagOption(app, "-q,--quiet", options.quiet,
                  "no line for each file written, and no summary of a run of a folder when nothing was refused");
    if (progress)
        AddFlagOption(app, "--progress", options.progress,
                      "the progress line on standard error even when it is no terminal");
}

namespace {

// The extension of the files a folder given as an input stands for: that of
// the inputs the verb's usage names (".3MP" of "IN.3MP", ".vox" of "IN.vox").
std::string InputExtension(const Verb& verb) {
    const std::string input = verb.input;
    const size_t dot = input.rfind('.');
    return dot == std::string::npos ? "" : input.substr(dot);
}

// What every verb's inputs may be, for its --help.
std::string InputsParagraph(const Verb& verb) {
    return "IN may be a folder, which stands for its " + InputExtension(verb) +
           " files, or a quoted glob, which\n"
           "qdrtool expands; either in natural name order (WALK_2 before WALK_10).\n"
           "- is standard input as IN and standard output as -o's file; -- ends the\n"
           "options, so that a name after it that begins with - is a file.\n";
}

// The verb's usage line, and with `whole` its description and its options:
// its --help.
std::string VerbText(const Verb& verb, bool whole) {
    CLI::App app;
    CommonOptions common;
    DeclareInputsAndOutput(app, common, OutputName(verb));
    const std::unique_ptr<VerbJob> job = DeclareVerb(verb, app);
    DeclareRunOptions(app, common);
    const std::string usage = UsageLine(app, UsageHead(verb));
    if (!whole) return usage;
    return usage + "\n" + verb.description + "\n" + InputsParagraph(verb) + "\n" + OptionLines(app);
}

// True when output names a folder: one that exists, or a path ending in a
// separator (which is made).
bool NamesFolder(const std::string& output) {
    if (output.empty() || IsStandardStream(output)) return false;
    if (IsPathSeparator(output.back())) return true;
    std::string host;
    struct stat info;
    return FindHostPath(output, host) && stat(host.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

void MakeFolder(const std::string& folder) {
    std::error_code error;
    const std::filesystem::path path = HostPathForCreating(folder);
    if (std::filesystem::is_directory(path, error)) return;
    // A part of the path that is there but no folder is named: the system
    // would only say "not a directory" of the whole.
    std::string part = !folder.empty() && IsPathSeparator(folder.front()) ? "/" : "";
    for (const std::string& component : PathComponents(folder)) {
        part += (part.empty() || IsPathSeparator(part.back()) ? "" : "/") + component;
        std::string host;
        struct stat info;
        if (!FindHostPath(part, host)) break;  // the rest is made
        if (stat(host.c_str(), &info) != 0)
            throw InputError(folder, "cannot make the folder: " + part + " is a link to no folder");
        if (!S_ISDIR(info.st_mode))
            throw InputError(folder, "cannot make the folder: " + part +
                                         (S_ISREG(info.st_mode) ? " is a file" : " is not a folder"));
    }
    std::filesystem::create_directories(path, error);
    if (error) throw InputError(folder, "cannot make the folder: " + FileErrorText(error.value()));
    if (!std::filesystem::is_directory(path, error)) throw InputError(folder, "cannot make the folder: not a folder");
}

namespace {

// Two inputs that would write the same file (names compared without regard
// to case, as they are found): one line for each, "" when there is none.
std::string Collisions(const std::vector<std::string>& inputs, const std::vector<std::vector<std::string>>& outputs) {
    std::map<std::string, size_t> firstWriter;  // output without regard to case -> input
    std::string lines;
    for (size_t i = 0; i < inputs.size(); ++i)
        for (const std::string& output : outputs[i]) {
            // emplace keeps an entry that is already there, so at->second stays the first input
            // with that name. Outputs out/cube.png and out/CUBE.png share one key and collide; a
            // third such input is reported against the first as well.
            const auto [at, added] = firstWriter.emplace(LowerCaseAscii(output), i);
            if (!added) lines += inputs[i] + " and " + inputs[at->second] + " would both write " + output + "\n";
        }
    return lines;
}

}  // namespace

namespace {

// The files the names given as inputs stand for (qdrtool/input_names.h):
// a folder its files of the verb's extension, a quoted glob its matches,
// each in natural name order; "-" stays standard input. A name that stands
// for no file at all gets a line in `missing`.
std::vector<std::string> ExpandInputs(const Verb& verb, const std::vector<std::string>& names,
                                      std::vector<std::string>& missing) {
    std::vector<std::string> files;
    for (const std::string& name : names) {
        if (IsStandardStream(name)) {
            files.push_back(name);
            continue;
        }
        const std::vector<std::string> found = ExpandInputName(name, InputExtension(verb));
        if (found.empty())
            missing.push_back(name + (IsGlob(name) ? ": no file matches"
                                                   : ": the folder holds no " + InputExtension(verb) + " file"));
        files.insert(files.end(), found.begin(), found.end());
    }
    return files;
}

// Standard input is read once, and names no output.
void CheckStandardInput(const std::vector<std::string>& inputs, const OutputTarget& target) {
    const auto count = std::count_if(inputs.begin(), inputs.end(), IsStandardStream);
    if (count > 1) throw UsageError("- is given more than once: standard input is one input");
    if (count == 1 && target.folder)
        throw UsageError("standard input (-) names no output: -o must name a file, or - for standard output");
}

// Standard output holds one file, and no file takes its name from it:
// with -o -, a name that begins with - was made of -o's ("-.json"), since
// a name given to an option cannot begin so.
void CheckStandardOutput(const std::vector<std::string>& outputs, const OutputTarget& target) {
    if (std::count_if(outputs.begin(), outputs.end(), IsStandardStream) > 1)
        throw UsageError("two files would go to standard output (-): it holds one; give the others a file each");
    if (!IsStandardStream(target.path)) return;
    for (const std::string& output : outputs)
        if (!IsStandardStream(output) && !output.empty() && output[0] == '-')
            throw UsageError(output +
                             " would be named after -o -, which is standard output: give it a file of its own");
}

// The one item of a job that joins its inputs: every input, the files the
// first of them names.
int RunJoined(const Verb& verb, const VerbJob& job, const CommonOptions& common, const OutputTarget& target) {
    std::vector<std::string> inputs = common.inputs;
    const std::vector<std::string> own = job.OwnInputs();
    if (!own.empty() && !inputs.empty() && job.NoPlainInputs() != nullptr) throw UsageError(job.NoPlainInputs());
    inputs.insert(inputs.end(), own.begin(), own.end());
    if (inputs.empty()) throw UsageError("no input file given");
    CheckStandardInput(inputs, target);
    // The item goes by its main output, the one file its lines can name.
    const std::vector<std::string> outputs = job.OutputPaths(inputs.front(), target);
    if (target.folder) throw UsageError("-o names the one file all the inputs make together, not a folder");
    CheckStandardOutput(outputs, target);
    const std::vector<BatchItem> items = {{outputs.empty() ? inputs.front() : outputs.front(), outputs, inputs}};
    const BatchCounts counts = RunBatch(verb.name, job, items, common.Settings(false));
    return counts.refused > 0 ? EXIT_BAD_INPUT : EXIT_DONE;
}

}  // namespace

int RunVerb(const Verb& verb, const std::vector<std::string>& args) {
    if (AsksForHelp(args)) {
        std::fputs(VerbText(verb, true).c_str(), stdout);
        return EXIT_DONE;
    }
    CLI::App app;
    CommonOptions common;
    std::vector<BatchItem> items;
    OutputTarget target;
    try {
        DeclareInputsAndOutput(app, common, OutputName(verb));
        const std::unique_ptr<VerbJob> job = DeclareVerb(verb, app);
        DeclareRunOptions(app, common);
        ParseVerbOptions(app, args);
        const bool joined = job->JoinsInputs();
        if (common.inputs.empty() && !joined) throw UsageError("no input file given");
        if (verb.output != nullptr && common.output.empty()) throw UsageError("no output file given (-o)");
        target = {common.output, NamesFolder(common.output)};
        std::vector<std::string> missing;
        const std::vector<std::string> given = common.inputs;
        common.inputs = ExpandInputs(verb, given, missing);
        CheckStandardInput(common.inputs, target);
        // A verb whose -o may be left out shows each input's text instead.
        const bool shown = verb.output == nullptr && common.output.empty();
        if (!target.folder && !shown && common.inputs.size() > 1 && !joined)
            throw UsageError(given.size() == 1 ? given[0] + " stands for " + std::to_string(common.inputs.size()) +
                                                     " files: -o must name a folder"
                                               : "too many files given: several inputs need -o to name a folder");
        job->Prepare();
        for (const std::string& line : missing) std::fprintf(stderr, "qdrtool: %s: %s\n", verb.name, line.c_str());
        // The files made together are made of every one named, or not at all.
        if (joined) return missing.empty() ? RunJoined(verb, *job, common, target) : EXIT_BAD_INPUT;

        std::vector<std::vector<std::string>> outputs;
        for (const std::string& input : common.inputs) {
            outputs.push_back(job->OutputPaths(input, target));
            CheckStandardOutput(outputs.back(), target);
        }
        const std::string collisions = Collisions(common.inputs, outputs);
        if (!collisions.empty()) {
            for (size_t start = 0, end; (end = collisions.find('\n', start)) != std::string::npos; start = end + 1)
                std::fprintf(stderr, "qdrtool: %s: %s\n", verb.name, collisions.substr(start, end - start).c_str());
            std::fprintf(stderr, "qdrtool: %s: nothing was written: give each input a name of its own\n", verb.name);
            return EXIT_USAGE;
        }
        if (target.folder && !common.inputs.empty()) MakeFolder(target.path);
        for (size_t i = 0; i < common.inputs.size(); ++i) items.push_back({common.inputs[i], outputs[i], {}});

        BatchCounts counts = items.empty() ? BatchCounts{} : RunBatch(verb.name, *job, items, common.Settings(false));
        // A name that stood for no file is an input refused.
        counts.refused += static_cast<int>(missing.size());
        if (target.folder && (!common.quiet || counts.refused > 0))
            std::fprintf(stderr, "%s\n", SummaryLine(counts).c_str());
        return counts.refused > 0 ? EXIT_BAD_INPUT : EXIT_DONE;
    } catch (const UsageError& error) {
        std::fputs(UsageErrorText(verb.name, error.what(), VerbText(verb, false)).c_str(), stderr);
        return EXIT_USAGE;
    } catch (const InputError& error) {
        std::fprintf(stderr, "qdrtool: %s: %s: %s\n", verb.name, error.file.c_str(), error.what());
        return EXIT_BAD_INPUT;
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "qdrtool: %s: not enough memory\n", verb.name);
        return EXIT_BAD_INPUT;
    }
}
