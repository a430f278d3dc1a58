// display.cpp -- the choice of backend and the operations that route to it:
// display modes, keys, clock, waits, the drive check and the state report.
#include <cstdio>
#include <string>

#include "ui/backend.h"
#include "ui/console_hooks.h"
#include "ui/platform.h"

void LoadDefaultColourTable();  // framebuffer.cpp
void ClearFramebuffer();        // framebuffer.cpp

namespace {

const Backend* active = &windowBackend;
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

void SelectBackend(BackendKind kind, const WindowOptions& options, const std::string& scriptPath) {
    active = kind == BACKEND_SCRIPT ? &scriptBackend : &windowBackend;
    SetDisplayModeHook(SwitchDisplayMode);
    SetExitHook(RunAtExit);
    if (kind == BACKEND_SCRIPT) {
        if (!LoadScript(scriptPath)) {
            std::fflush(stdout);
            std::_Exit(2);
        }
    } else {
        ConfigureWindow(options);
    }
}

const Backend& ActiveBackend() { return *active; }

const char* ScreenModeName() {
    switch (CurrentScreenMode()) {
        case MODE_GRAPHICS_320: return "graphics320";
        case MODE_GRAPHICS_640: return "graphics640";
        default: return "text";
    }
}

std::string ReadKey() { return active->readKey(); }
float ClockSeconds() { return active->clockSeconds(); }
void WaitMicroseconds(int32_t count) { active->waitMicroseconds(count); }
bool StartupDriveRemovable() { return active->driveRemovable(); }
int ReadConsoleKey() { return active->readConsoleKey(); }

void SetStateReporter(StateReporter reporter) { stateReporter = reporter; }
std::string ReportEditorState() { return stateReporter != nullptr ? stateReporter() : std::string(); }
