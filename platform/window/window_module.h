// window_module.h -- how the program and its window module meet.
//
// The window backend, the one part of the program that needs SDL, is a
// module of its own (quaderna-window.so), loaded only when a window opens:
// a scripted run, or --help, never maps SDL and its libraries. The module
// calls the platform's functions in the program, which exports them, and
// exports one function of its own, the entry below.
#pragma once

#include "platform/backend.h"
#include "platform/window/window_options.h"

// The module's file name; the program looks for it beside itself (a build
// tree, bin/) and in ../lib/quaderna/ (an installed tree).
inline constexpr const char* WINDOW_MODULE_FILE = "quaderna-window.so";
inline constexpr const char* WINDOW_MODULE_INSTALLED = "../lib/quaderna";

// The entry's name and its form. The loader passes the sizes of the two
// structures they share, so a module of another build is refused (nullptr)
// rather than misread; otherwise the window backend, with its options taken.
inline constexpr const char* WINDOW_MODULE_ENTRY = "QuadernaWindowBackend";
struct WindowModuleCheck {
    unsigned backendSize;
    unsigned optionsSize;
};
using WindowModuleEntry = const Backend* (*)(const WindowModuleCheck* check, const WindowOptions* options);
inline constexpr WindowModuleCheck WINDOW_MODULE_CHECK = {sizeof(Backend), sizeof(WindowOptions)};

extern "C" const Backend* QuadernaWindowBackend(const WindowModuleCheck* check, const WindowOptions* options);
