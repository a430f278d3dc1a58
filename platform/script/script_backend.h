// script_backend.h -- choosing the scripted display: a virtual display, mouse,
// keyboard and clock driven by a script, for tests and automation.
#pragma once

#include <string>

// Reads the script at scriptPath ("-" for standard input) and makes the
// scripted display the active backend. A script that cannot be read or holds
// an unknown command prints a message naming the line and ends the program
// with status 2. A script too large for the memory left throws
// std::bad_alloc, which the program's main reports as out of memory.
void UseScriptBackend(const std::string& scriptPath);
