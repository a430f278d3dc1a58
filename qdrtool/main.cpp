// main.cpp -- qdrtool: objects for games and other tools, one verb per job.
//
//   qdrtool VERB [options] IN -o OUT      qdrtool VERB --help
//   qdrtool VERB [options] IN... -o FOLDER/
//   qdrtool help [VERB]                   qdrtool --help | -h
//   qdrtool --version | -V
//
// Exit status 0 done, 1 bad input (one line on standard error naming the file
// and the reason; with many inputs, any of them refused), 2 usage (the
// message, the verb's usage lines and where its help is, on standard error).
// Nothing of a refused input is written.
//
// The verbs are the list of qdrtool/verb_list.cpp (AllVerbs): the tool's
// help and the choice of the verb read it (qdrtool/verbs.h says how to add
// one).
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "qdrtool/command_line.h"
#include "qdrtool/verb_runner.h"
#include "qdrtool/verbs.h"
#include "qdrtool/version.h"
#include "qdrtool/watch_command.h"

namespace {

// The lines of the tool's usage, which a usage error shows too.
std::string ToolUsage() {
    std::string choices;
    for (const Verb* verb : WatchedVerbs()) choices += (choices.empty() ? "" : "|") + std::string(verb->watch.flag);
    return "usage: qdrtool VERB [options] IN -o OUT\n"
           "       qdrtool VERB [options] IN... -o FOLDER/\n"
           "       qdrtool watch FOLDER -o OUT/ [" +
           choices +
           "] [options]\n"
           "       qdrtool help [VERB] | qdrtool VERB --help | qdrtool --help\n"
           "       qdrtool --version\n";
}

void PrintToolHelp(FILE* out) {
    std::fprintf(out,
                 "%s\n"
                 "Turns Quaderna's .3MP objects into files for games and other tools.\n"
                 "IN may be a folder (its objects) or a quoted glob, which qdrtool expands;\n"
                 "- is standard input as IN and standard output as OUT.\n"
                 "\n"
                 "verbs:\n",
                 ToolUsage().c_str());
    // The summaries line up two spaces after the longest name.
    int width = static_cast<int>(std::strlen("watch"));
    for (const Verb* verb : AllVerbs()) width = std::max(width, static_cast<int>(std::strlen(verb->name)));
    for (const Verb* verb : AllVerbs()) std::fprintf(out, "  %-*s  %s\n", width, verb->name, verb->summary);
    std::fprintf(out, "  %-*s  %s\n", width, "watch", WATCH_SUMMARY);
}

bool IsHelp(const std::string& arg) { return arg == "--help" || arg == "-h"; }

// The verb's help (watch's too), as `qdrtool VERB --help` prints it.
int PrintVerbHelp(const std::string& name) {
    if (name == "watch") return RunWatch({"--help"});
    const Verb* verb = FindVerb(name);
    if (verb == nullptr) return -1;
    return RunVerb(*verb, {"--help"});
}

int UnknownVerb(const std::string& name) {
    std::fprintf(stderr, "qdrtool: unknown verb \"%s\"\n%ssee 'qdrtool --help'\n", name.c_str(), ToolUsage().c_str());
    return EXIT_USAGE;
}

}  // namespace

int main(int argc, char** argv) {
    // Each input takes a few blocks of a few hundred kilobytes. Kept by the
    // allocator rather than mapped and unmapped each time, they cost no page
    // faults and no unmapping that stops every other thread of a run. Only a
    // large input (a sheet of many large frames) frees more than 8 MB at the
    // top of its thread's heap, and that is given back: otherwise each thread
    // that ever worked on one would keep it, whatever the run's memory
    // budget (qdrtool/batch_run.cpp gives back the rest).
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 8 << 20);
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        PrintToolHelp(stderr);
        return EXIT_USAGE;
    }
    if (IsHelp(args[0]) || (args[0] == "help" && args.size() == 1)) {
        PrintToolHelp(stdout);
        return EXIT_DONE;
    }
    if (args[0] == "--version" || args[0] == "-V") {
        std::printf("qdrtool %s\n", QUADERNA_VERSION);
        return EXIT_DONE;
    }
    // `qdrtool help VERB`, as git and go read it: the verb's own help.
    if (args[0] == "help") {
        if (args.size() > 2) {
            std::fprintf(stderr, "qdrtool: help: one verb at a time\n%ssee 'qdrtool --help'\n", ToolUsage().c_str());
            return EXIT_USAGE;
        }
        const int status = PrintVerbHelp(args[1]);
        return status >= 0 ? status : UnknownVerb(args[1]);
    }
    if (args[0] == "watch") return RunWatch(std::vector<std::string>(args.begin() + 1, args.end()));
    const Verb* verb = FindVerb(args[0]);
    if (verb == nullptr) return UnknownVerb(args[0]);
    return RunVerb(*verb, std::vector<std::string>(args.begin() + 1, args.end()));
}
