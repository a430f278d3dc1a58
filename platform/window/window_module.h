// window_module.h -- how the program and its window module meet.
//
// The window backend, the one part of the program that needs SDL, is a
// module of its own (quaderna-window.so), loaded only when a window opens:
// a scripted run, or --help, never maps SDL and its libraries. The module
// calls the platform's functions in the program, which exports them, and
// exports two functions of its own: its interface version and the entry
// below.
#pragma once

#include "platform/backend.h"
#include "platform/window/window_options.h"

// The module's file name; the program looks for it beside itself (a build
// tree, bin/) and in ../lib/quaderna/ (an installed tree).
inline constexpr const char* WINDOW_MODULE_FILE = "quaderna-window.so";
inline constexpr const char* WINDOW_MODULE_INSTALLED = "../lib/quaderna";

// The interface between the two: the members of Backend, of WindowOptions and
// the entry's form, each in its order and meaning. Raise the version with any
// change to them. The loader asks the module's version first and refuses a
// module of another one (or of none: a build from before the versions)
// without calling anything else in it, so nothing is misread.
inline constexpr unsigned WINDOW_MODULE_VERSION = 1;
inline constexpr const char* WINDOW_MODULE_VERSION_ENTRY = "QuadernaWindowModuleVersion";
using WindowModuleVersionEntry = unsigned (*)();
extern "C" unsigned QuadernaWindowModuleVersion();

// A reminder, not the check: a change of size surely changes the interface
// (one of the same size is the version's alone to tell).
static_assert(sizeof(Backend) == 11 * sizeof(void (*)()), "Backend changed: raise WINDOW_MODULE_VERSION, then this");
static_assert(sizeof(WindowOptions) == 16, "WindowOptions changed: raise WINDOW_MODULE_VERSION, then this");

// The entry: the window backend, with the program's options taken. (The
// builds before the versions had an entry of another form under another
// name, QuadernaWindowBackend: neither finds the other's.)
inline constexpr const char* WINDOW_MODULE_ENTRY = "QuadernaWindowModuleBackend";
using WindowModuleEntry = const Backend* (*)(const WindowOptions* options);
extern "C" const Backend* QuadernaWindowModuleBackend(const WindowOptions* options);
