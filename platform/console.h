// console.h -- the console part of the platform: text lines, errors and the end.
//
// Linked by every program, the console ones too: qdrlink and qdrtool use
// nothing else of the platform. The first tier of failure lives here: what a
// program cannot go on without reaches its one handler through RaiseError.
#pragma once

#include <string>

// Writes at the text cursor: standard output, flushed at once.
void ConsolePrint(const std::string& text, bool lineEnd);
void ConsolePrint(int number, bool lineEnd);  // " 12 ": a blank for the sign, one after

// Run-time error numbers that reach the program's error handler.
constexpr int ERROR_ILLEGAL_CALL = 5;  // no display, or a capture/put off the screen
constexpr int ERROR_OUT_OF_MEMORY = 7;
constexpr int ERROR_FILE_NOT_FOUND = 53;
constexpr int ERROR_FILE_OPEN = 55;
constexpr int ERROR_READ_PAST_END = 62;

using ErrorHandler = void (*)(int code);
void InstallErrorHandler(ErrorHandler handler);
// Reaches the installed handler and never returns. An error raised while the
// handler runs does not loop back into it: the program ends with status 1.
[[noreturn]] void RaiseError(int code);
[[noreturn]] void EndProgram();  // closes what is open and ends, status 0
[[noreturn]] void EndProgramWithStatus(int status);
