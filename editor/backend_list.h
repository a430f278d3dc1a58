// backend_list.h -- the display backends of this build, in one list, each
// with its command-line options: the command line, its usage and the
// browser build all choose from it.
#pragma once

#include <span>

#include "editor/command_line.h"

// This build's backends, the default first. The program built for a desktop
// has the window (the default, with its options and --desktop) and the
// scripted display (--script FILE, and --desktop); the browser build has the
// web page alone, which takes no option.
std::span<const BackendChoice> BackendList();
