// window_module.cpp -- the window backend: the 320 x 200 screen in an SDL2
// window, as the module quaderna-window.so gives it to the program.
//
// The module's files are the only ones of the program that know SDL. They
// present the shared framebuffer and colour table scaled into a window
// (window_present.cpp), open and close it (window_open.cpp), and turn SDL's
// events into the plain data the platform layer takes (window_events.cpp),
// all on one state (window_state.h). Here are the backend's functions over
// them: the polls, the pointer's warps, and the clock and the waits in their
// Linux form. The drive check and the Y/N answer on the console are the
// POSIX host's (posix_host.cpp).
//
// The program never waits for input: it polls the mouse and the keyboard in
// tight loops and busy-waits on the clock, as it did on its old machine. So
// the polls here are where the idle time goes: a poll with nothing to do
// sleeps in SDL_WaitEventTimeout until the next event (or about 20 ms), and a
// clock reading sleeps a millisecond first. The screen is presented from
// those same calls, at most about 60 times a second and only when something
// changed.
#include "platform/window/window_module.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <string>

#include "platform/backend.h"
#include "platform/kit/wall_clock.h"
#include "platform/mouse.h"
#include "platform/posix_host.h"
#include "platform/screen.h"
#include "platform/window/window_events.h"
#include "platform/window/window_geometry.h"
#include "platform/window/window_open.h"
#include "platform/window/window_options.h"
#include "platform/window/window_present.h"
#include "platform/window/window_state.h"

WindowState windowState;

namespace {

// The module's one state (window_state.h), by its short name here.
WindowState& state = windowState;

void WindowPollMouse() {
    Service(true);
    // A click shorter than the gap between two reads still shows as pressed
    // in one read; the release shows in the next.
    MouseDriverButtons(state.input.TakeButtons());
}

std::string WindowReadKey() {
    Service(true);
    return state.input.TakeKey();
}

void WindowPointerMoved(int x, int y) {
    if (state.window == nullptr) return;
    // A position inside the driver unit's area, so it maps back to the same
    // unit wherever the unit is at least one window coordinate wide.
    int windowX = 0, windowY = 0;
    if (!DriverToWindow(CurrentMapping(), x, y, windowX, windowY)) return;
    state.warpPending = true;
    state.warpX = windowX;
    state.warpY = windowY;
    state.warpTicks = SDL_GetTicks64();
    SDL_WarpMouseInWindow(state.window, windowX, windowY);
    state.needsPresent = true;
}

void SleepMicroseconds(long count) {
    if (count <= 0) return;
    timespec pause{count / 1000000, (count % 1000000) * 1000};
    while (nanosleep(&pause, &pause) != 0) {
    }
}

float WindowClockSeconds() {
    // The program busy-waits on this clock; a short sleep per reading keeps
    // such a wait from taking a whole processor, and the pump keeps the
    // window alive meanwhile.
    SleepMicroseconds(1000);
    Service(false);
    return LocalClockSeconds();
}

void WindowWaitMicroseconds(int32_t count) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() + std::chrono::microseconds(std::max<int32_t>(count, 0));
    for (;;) {
        Service(false);
        long long remaining = std::chrono::duration_cast<std::chrono::microseconds>(end - Clock::now()).count();
        if (remaining <= 0) return;
        if (state.window == nullptr) {
            SleepMicroseconds(remaining);
            return;
        }
        // Sleep in SDL so events (and a due present) end the sleep early;
        // the last fraction of a millisecond is slept plainly.
        long long sleepUs = remaining;
        if (state.needsPresent) sleepUs = std::min(sleepUs, MicrosecondsUntilPresent());
        if (sleepUs >= 1000) {
            SDL_Event event;
            if (SDL_WaitEventTimeout(&event, static_cast<int>(sleepUs / 1000))) HandleEvent(event);
        } else {
            SleepMicroseconds(std::max<long long>(sleepUs, 100));
        }
    }
}

// A screenshot notice keeps the title until it ends; the new title shows then.
void WindowTitleChanged() {
    if (state.window != nullptr && state.noticeEnd == 0) ShowTitle(DisplayTitle());
}

const Backend windowBackend = {
    .openDisplay = OpenWindow,
    .closeDisplay = CloseWindow,
    .pollMouse = WindowPollMouse,
    .readKey = WindowReadKey,
    .pointerMoved = WindowPointerMoved,
    .clockSeconds = WindowClockSeconds,
    .waitMicroseconds = WindowWaitMicroseconds,
    .driveRemovable = PosixDriveRemovable,
    .readConsoleKey = PosixReadConsoleKey,
    .atExit = CloseWindow,
    .titleChanged = WindowTitleChanged,
};

}  // namespace

unsigned QuadernaWindowModuleVersion() { return WINDOW_MODULE_VERSION; }

const Backend* QuadernaWindowModuleBackend(const WindowOptions* options) {
    state.options = *options;
    return &windowBackend;
}
