// prompt_line.h -- the prompt line (0,0)-(319,10): clearing it, and the form
// of the messages printed there.
//
// Positions and colours of the prompt line are in ui/screen_layout.h.
#pragma once

#include <string>

// Puts the start-up background back over the whole prompt line. The pointer
// must be hidden.
void ClearPromptLine();

// "malfunction: " + what + " " + ending, the form of every complaint of the
// dialogs ("malfunction: no files found !!!", "malfunction: wrong filename !").
std::string MalfunctionLine(const std::string& what, const std::string& ending);
