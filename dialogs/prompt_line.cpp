// prompt_line.cpp -- messages on the prompt line and the wait that follows them.
#include "dialogs/prompt_line.h"

#include "ui/platform.h"

void WaitKeyOrButtonHidden() {
    // Unlike WaitKeyOrClick this never shows the pointer: the message waits
    // over a screen that the dialog is about to put back.
    for (;;) {
        PollMouse();
        const std::string key = ReadKey();
        if (!key.empty() || mouseState.buttons != 0) return;
    }
}

void WaitKeyOrFreshButtonHidden() {
    // Keys are read while the button is held, so that the wait moves on
    // whatever comes first.
    for (;;) {
        PollMouse();
        if (!ReadKey().empty()) return;
        if (mouseState.buttons == 0) break;
    }
    WaitKeyOrButtonHidden();
}

std::string MalfunctionLine(const std::string& what, const std::string& ending) {
    return "malfunction: " + what + " " + ending;
}
