// main_loop.h -- the editor's one loop and its fixed table of commands.
#pragma once

#include <string>

// Polls the mouse and the keyboard without pause; whenever a key was read or
// a button is down, walks the command table in order, and every entry whose
// test holds runs. Never returns; the program ends inside a command.
[[noreturn]] void MainLoop();

// One pass over the command table for the key read this pass (the pointer and buttons
// are read afresh by every test from mouseState).
void RunCommandTable(const std::string& key);
