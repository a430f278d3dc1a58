// main.cpp -- quaderna's command line: the backend and its options, then RunEditor.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "common/text.h"
#include "editor/desktop_folder.h"
#include "editor/fatal_error.h"
#include "editor/run_editor.h"
#include "platform/console.h"
#include "platform/script/script_backend.h"
#include "platform/window/window_backend.h"

namespace {

// The caller picks the stream: standard output when help was asked for, standard error after a
// mistake.
void Usage(FILE* out) {
    std::fputs(
        "usage: quaderna [--scale N] [--fullscreen] [--aspect] [--renderer auto|accelerated|software]\n"
        "                [--verbose] [--desktop]\n"
        "       quaderna --script FILE     (FILE may be - for standard input)\n"
        "Runs in the current directory, which must hold QUADERNA.BFT (or the\n"
        "installed program's share/quaderna does); objects are looked for in its\n"
        "DATA folder. --desktop works in the per-user folder ~/.local/share/quaderna\n"
        "($XDG_DATA_HOME/quaderna), made with the sample objects on first start.\n",
        out);
}

// The options that take a value; one given last has none.
bool TakesValue(const std::string& arg) { return arg == "--script" || arg == "--scale" || arg == "--renderer"; }

// Reads the whole command line before acting on it, then enters the folder, picks one backend and
// starts the editor. Returns 0 after help, 2 for a bad command line and 1 when the desktop folder
// cannot be entered.
int Run(int argc, char** argv) {
    WindowOptions options;
    std::string scriptPath;
    bool scripted = false;
    bool desktop = false;
    // Arguments count from left to right and the first mistake or help request ends the run:
    // "--help --scale 99" gives 0, "--scale 99 --help" gives 2. A repeated option overrides the
    // earlier one.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Tested first, so a value option given last is not reported as unknown.
        if (TakesValue(arg) && i + 1 == argc) {
            std::fprintf(stderr, "quaderna: %s needs a value\n", arg.c_str());
            Usage(stderr);
            return 2;
        }
        if (arg == "--script" && i + 1 < argc) {
            scripted = true;
            // The step past the value keeps the loop from reading it as an option; a value
            // starting with dashes is taken as it stands.
            scriptPath = argv[++i];
        } else if (arg == "--scale" && i + 1 < argc) {
            char* end = nullptr;
            const long scale = std::strtol(argv[++i], &end, 10);
            // "4x" stops at the x and is refused; an empty value parses as 0 and a huge one is
            // clamped by strtol, so both fail the range test.
            if (end == nullptr || *end != '\0' || scale < 1 || scale > 16) {
                std::fprintf(stderr, "quaderna: --scale takes a whole number from 1 to 16\n");
                return 2;
            }
            options.scale = static_cast<int>(scale);
        } else if (arg == "--fullscreen") {
            options.fullscreen = true;
        } else if (arg == "--desktop") {
            desktop = true;
        } else if (arg == "--aspect") {
            options.aspect = true;
        } else if (arg == "--renderer" && i + 1 < argc) {
            if (!ParseRendererChoice(argv[++i], options.renderer)) {
                std::fprintf(stderr, "quaderna: --renderer takes auto, accelerated or software\n");
                return 2;
            }
        } else if (arg == "--verbose") {
            options.verbose = true;
        } else if (arg == "--help" || arg == "-h") {
            Usage(stdout);
            return 0;
        } else {
            std::fprintf(stderr, "quaderna: unknown option %s\n", QuotedForMessage(arg).c_str());
            Usage(stderr);
            return 2;
        }
    }
    // Done after the loop, so a bad command line is refused before any folder is touched.
    if (desktop) {
        std::string reason;
        if (!EnterDesktopFolder(reason)) {
            std::fprintf(stderr, "quaderna: %s\n", reason.c_str());
            return 1;
        }
    }
    // The scripted display when asked for, else the window (the browser
    // build has a main of its own, main_web.cpp, with the web backend).
    if (scripted) {
        // The flag decides, not the path, so even an empty path selects the script. Window options
        // are then checked but unused.
        UseScriptBackend(scriptPath);
    } else {
        UseWindowBackend(options);
    }
    RunEditor();
}

}  // namespace

int main(int argc, char** argv) {
    // Running out of memory anywhere, reading the script too, is the editor's
    // "not enough memory" line and status 1, never an abort.
    InstallErrorHandler(ReportFatalError);
    try {
        return Run(argc, argv);
    } catch (const std::bad_alloc&) {
        RaiseError(ERROR_OUT_OF_MEMORY);
    }
}
