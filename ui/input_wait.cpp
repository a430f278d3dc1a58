// input_wait.cpp -- the waits for a key or a click after a message.
#include "ui/input_wait.h"

#include <string>

#include "platform/keyboard.h"
#include "platform/mouse.h"

namespace {

// One poll: true when a key was read or a button is down.
bool KeyOrButton() {
    PollMouse();
    const std::string key = ReadKey();
    return !key.empty() || mouseState.buttons != 0;
}

}  // namespace

void WaitKeyOrClick() {
    MouseCall(MOUSE_SHOW);
    while (!KeyOrButton()) {
    }
    MouseCall(MOUSE_HIDE);
}

void WaitKeyOrButtonHidden() {
    while (!KeyOrButton()) {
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
