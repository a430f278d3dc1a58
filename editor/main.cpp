// main.cpp -- quaderna's command line: the backend and its options, then RunEditor.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "editor/run_editor.h"
#include "platform/script_backend.h"
#include "platform/window_backend.h"

namespace {

void Usage(FILE* out) {
    std::fputs(
        "usage: quaderna [--scale N] [--fullscreen] [--aspect] [--renderer auto|accelerated|software]\n"
        "                [--verbose]\n"
        "       quaderna --script FILE     (FILE may be - for standard input)\n"
        "Runs in the current directory, which must hold QUADERNA.BFT; objects\n"
        "are looked for in its DATA folder.\n",
        out);
}

}  // namespace

int main(int argc, char** argv) {
    WindowOptions options;
    std::string scriptPath;
    bool scripted = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--script" && i + 1 < argc) {
            scripted = true;
            scriptPath = argv[++i];
        } else if (arg == "--scale" && i + 1 < argc) {
            char* end = nullptr;
            const long scale = std::strtol(argv[++i], &end, 10);
            if (end == nullptr || *end != '\0' || scale < 1 || scale > 16) {
                std::fprintf(stderr, "quaderna: --scale takes a whole number from 1 to 16\n");
                return 2;
            }
            options.scale = static_cast<int>(scale);
        } else if (arg == "--fullscreen") {
            options.fullscreen = true;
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
            std::fprintf(stderr, "quaderna: unknown option %s\n", arg.c_str());
            Usage(stderr);
            return 2;
        }
    }
    // The two backends: the scripted display when asked for, else the window.
    if (scripted) {
        UseScriptBackend(scriptPath);
    } else {
        UseWindowBackend(options);
    }
    RunEditor();
}
