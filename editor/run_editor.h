// run_editor.h -- the editor's entry point.
#pragma once

// Installs the error handler, allocates the stores, checks the drive, builds
// the start-up screen and runs the main loop. Never returns: the program ends
// in the quit dialog, at the drive warning or in the error handler.
[[noreturn]] void RunEditor();
