// prompt_line.h -- the messages of the file dialogs on the prompt line (0,0)-(319,10).
//
// Called by the load and save dialogs with the pointer hidden; it stays hidden.
#pragma once

#include <string>

constexpr int PROMPT_X = 4;           // where prompts and messages are printed
constexpr int PROMPT_Y = 1;
constexpr int MESSAGE_COLOUR = 14;    // "malfunction: ..." lines
constexpr int PROMPT_COLOUR = 7;      // "FILES:", "FILE:", the saved message
constexpr int FIELD_COLOUR = 15;      // the text being edited

// Waits, with the pointer left hidden, until a key is read or any mouse
// button is down. The key is used up; the buttons stay in mouseState.
void WaitKeyOrButtonHidden();

// The same, but a button that is already down when the wait begins counts
// only once it has been let go and pressed again; a key counts at any time.
void WaitKeyOrFreshButtonHidden();

// "malfunction: " + what + ending, the form of every complaint of the dialogs
// ("malfunction: no files found !!!", "malfunction: wrong filename !").
std::string MalfunctionLine(const std::string& what, const std::string& ending);
