// backend_dispatch.cpp -- the active backend and the calls that route to it:
// display modes, keys, clock, waits, the host questions and the state report.
#include <cstdio>
#include <string>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/console_hooks.h"
#include "platform/host.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/state_report.h"

namespace {

// The null backend: what code sees before a backend is chosen (unit tests).
// Its clock is virtual, so a wait costs no time.
double nullClock = 43200.0;

bool NullOpen(std::string& reason) {
    reason = "no display backend was chosen";
    return false;
}
void NullClose() {}
void NullPollMouse() {}
std::string NullReadKey() { return ""; }
void NullPointerMoved(int, int) {}
float NullClock() {
    nullClock += 0.001;
    if (nullClock >= 86400.0) nullClock -= 86400.0;
    return static_cast<float>(nullClock);
}
void NullWait(int32_t count) {
    if (count > 0) nullClock += count / 1e6;
    if (nullClock >= 86400.0) nullClock -= 86400.0;
}
bool NullDriveRemovable() { return false; }
int NullConsoleKey() { return -1; }
void NullAtExit() {}
void NullTitleChanged() {}

const Backend nullBackend = {
    .openDisplay = NullOpen,
    .closeDisplay = NullClose,
    .pollMouse = NullPollMouse,
    .readKey = NullReadKey,
    .pointerMoved = NullPointerMoved,
    .clockSeconds = NullClock,
    .waitMicroseconds = NullWait,
    .driveRemovable = NullDriveRemovable,
    .readConsoleKey = NullConsoleKey,
    .atExit = NullAtExit,
    .titleChanged = NullTitleChanged,
};

const Backend* active = &nullBackend;
std::string displayTitle = "Quaderna";
StateReporter stateReporter = nullptr;

void SwitchDisplayMode(int mode) {
    if (mode == MODE_GRAPHICS_320) {
        std::string reason;
        if (!active->openDisplay(reason)) {
            std::fprintf(stderr, "quaderna: cannot open the display: %s\n", reason.c_str());
            RaiseError(ERROR_ILLEGAL_CALL);
        }
        ClearFramebuffer();
        LoadDefaultColourTable();
    } else if (mode == MODE_TEXT) {
        active->closeDisplay();
    }
    // MODE_GRAPHICS_640 is only passed through on the way out; nothing is
    // drawn in it, so the last graphics screen simply stays behind.
}

void RunAtExit() { active->atExit(); }

}  // namespace

void SelectBackend(const Backend& backend) {
    active = &backend;
    SetDisplayModeHook(SwitchDisplayMode);
    SetExitHook(RunAtExit);
}

const Backend& ActiveBackend() { return *active; }

const char* ScreenModeName() {
    switch (CurrentScreenMode()) {
        case MODE_GRAPHICS_320:
            return "graphics320";
        case MODE_GRAPHICS_640:
            return "graphics640";
        default:
            return "text";
    }
}

void SetDisplayTitle(const std::string& title) {
    if (title == displayTitle) return;
    displayTitle = title;
    active->titleChanged();
}
const std::string& DisplayTitle() { return displayTitle; }

std::string ReadKey() { return active->readKey(); }
float ClockSeconds() { return active->clockSeconds(); }
void WaitMicroseconds(int32_t count) { active->waitMicroseconds(count); }
bool StartupDriveRemovable() { return active->driveRemovable(); }
int ReadConsoleKey() { return active->readConsoleKey(); }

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

void SetStateReporter(StateReporter reporter) { stateReporter = reporter; }
std::string ReportEditorState() { return stateReporter != nullptr ? stateReporter() : std::string(); }
