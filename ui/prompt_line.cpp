// prompt_line.cpp -- clearing the prompt line and the form of its messages.
#include "ui/prompt_line.h"

#include "ui/panels.h"
#include "ui/screen_layout.h"

void ClearPromptLine() {
    RestoreRect(PROMPT_LINE.left, PROMPT_LINE.top, PROMPT_LINE.right, PROMPT_LINE.bottom, RESTORE_PLAIN);
}

std::string MalfunctionLine(const std::string& what, const std::string& ending) {
    return "malfunction: " + what + " " + ending;
}
