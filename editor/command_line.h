// command_line.h -- the editor's command line: the form of an option and of a
// backend with its options, what they ask for, and the parsing and the usage
// made from a list of them (this build's: editor/backend_list.h).
//
// Conventions: `quaderna [options]`, each option spelled out, its value the
// next argument; the arguments are taken in order. Messages go to standard
// error as "quaderna: ...". A command line that does not fit ends the
// program with status 2, --help and --version with 0.
//
// Each option is declared once, by its row: its name, its value's name and
// what it does. The parsing, the usage lines of --help and (through --help)
// the man page's check, man_pages_name_the_options, all come from the rows.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/window/window_options.h"

struct BackendChoice;

// What the command line asks for.
struct CommandLine {
    // The backend chosen: the list's first, unless an option chose another.
    const BackendChoice* backend = nullptr;
    WindowOptions window;    // the window's options
    std::string scriptPath;  // --script FILE, "-" for standard input
    bool desktop = false;    // --desktop: the per-user folder
};

// What taking an option leads to.
enum class Taken {
    GO_ON,    // on to the next argument
    REFUSED,  // the value is refused, and why is printed: status 2
    DONE,     // the option's answer is printed (--version): status 0
    USAGE,    // the usage is to go to standard output (--help): status 0
};

// One option, its row in a backend's list (or the editor's own).
struct EditorOption {
    std::string name;            // "--scale"
    std::string valueName = "";  // "N" in the usage; "" for an option that takes no value
    // Takes the option with its value ("" for one without). A refusal's
    // message names the option by option.name.
    Taken (*take)(const EditorOption& option, CommandLine& line, const std::string& value);
    // Giving it chooses the backend it belongs to (the script's --script);
    // such an option belongs to that backend alone.
    bool choosesBackend = false;
    std::string alias = "";  // a second name the usage does not show ("-h")
};

// One display backend the program can run on.
struct BackendChoice {
    const char* name;  // "window", "script", "web"
    // Its options, in the order the usage shows them; one row may belong to
    // several backends. A backend chosen by an option has that option first.
    std::span<const EditorOption> options;
    // After the backend's own usage line; nullptr for none.
    const char* usageNote;
    // Makes it the active backend, with what the command line asked. False
    // when that cannot be done, after printing why: status 1.
    bool (*use)(const CommandLine& line);
};

// The command line taken by the options of the backends (the first of them
// the default) and the editor's own, --help (-h) and --version. run is true
// with the line to run; otherwise the program ends with status, all there is
// to say printed: an option without its value ("quaderna: --scale needs a
// value") or an unknown one ("quaderna: unknown option "--scael"", quoted by
// QuotedForMessage) prints its line and the usage on standard error, a
// refused value its take's line alone.
struct CommandLineOutcome {
    bool run = false;
    int status = 0;
    CommandLine line;
};
CommandLineOutcome TakeCommandLine(std::span<const BackendChoice> backends, const std::vector<std::string>& arguments);

// What --help prints. The usage lines: the default backend's options, each
// in brackets, wrapped under the first within 100 columns; then each other
// backend's line: the option that chooses it, its other options in brackets
// but for those the first line shows, and its note; then the editor's own
// options ("quaderna --help | --version"). Then a few lines on the working
// folder.
std::string UsageText(std::span<const BackendChoice> backends);
