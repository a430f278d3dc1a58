// fatal_error.h -- the editor's one handler for the errors it cannot live with.
#pragma once

// Switches to the text screen, prints the one " malfunction: " line of the
// code and ends the program with status 1. Never returns.
[[noreturn]] void ReportFatalError(int code);

// The line printed for a code.
const char* FatalErrorLine(int code);
