// console_hooks.h -- how the display part of the platform plugs into the console part.
//
// Internal to platform/: the console part (console.cpp) works alone for the console programs; the
// display part installs these hooks when a backend is selected.
#pragma once

// Takes over SetScreenMode once a display backend is active.
using DisplayModeHook = void (*)(int mode);
void SetDisplayModeHook(DisplayModeHook hook);

// Runs once when the program ends (EndProgram, the error handler, the end of a script).
using ExitHook = void (*)();
void SetExitHook(ExitHook hook);
