// editor_routines.cpp -- PollMouse, PauseShort and WaitKeyOrClick, the editor's
// small routines over the mouse driver and the clock.
#include "ui/platform.h"

void PollMouse() {
    int16_t function = MOUSE_READ, b = 0, c = 0, d = 0;
    MouseCall(function, b, c, d);
    mouseState.buttons = b;
    mouseState.x = c;
    mouseState.y = d;
}

void PauseShort() {
    // Waits by comparing clock readings. The clock falls back to 0 at
    // midnight, so a reading below the start counts from there on.
    constexpr float SECONDS_PER_DAY = 86400.0f;
    const float start = ClockSeconds();
    for (;;) {
        float now = ClockSeconds();
        if (now < start) now += SECONDS_PER_DAY;
        if (now >= start + 0.2f) return;
    }
}

void WaitKeyOrClick() {
    MouseCall(MOUSE_SHOW);
    for (;;) {
        PollMouse();
        const std::string key = ReadKey();
        if (!key.empty() || mouseState.buttons != 0) break;
    }
    MouseCall(MOUSE_HIDE);
}
