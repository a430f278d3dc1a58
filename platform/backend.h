// backend.h -- what a display backend supplies to the shared platform code.
//
// Internal to platform/: the shared code (framebuffer, colours, drawing,
// mouse driver, the routing of keys and clock) calls these, and only the
// backends implement them, each in a folder of its own: window/ (the one that
// knows SDL), web/ (the one that knows emscripten) and script/ (a script
// replayed on a virtual display). What they share is in kit/.
#pragma once

#include <cstdint>
#include <string>

// Each backend fills it by member name (designated initializers), so a
// member added anywhere cannot shift the others onto the wrong functions;
// one a table leaves out is a build error (-Wmissing-field-initializers
// with -Werror). The members have no defaults, so that stays so. The
// window module takes it from the program across a version check
// (window/window_module.h).
struct Backend {
    // Opens the 320 x 200 display. On failure returns false and puts the
    // reason (SDL's own, for the window) into reason.
    bool (*openDisplay)(std::string& reason);
    // Leaves the graphics display (MODE_TEXT: the window closes).
    void (*closeDisplay)();
    // A mouse read (MOUSE_READ): brings the driver's position and buttons up
    // to date (MouseDriverMoved / MouseDriverButtons below).
    void (*pollMouse)();
    // ReadKey: the next key or "" (never waits long; see each backend).
    std::string (*readKey)();
    // MOUSE_SET_POSITION reached the driver; the window moves the system
    // pointer there. x, y in driver units, already held to the ranges.
    void (*pointerMoved)(int x, int y);
    float (*clockSeconds)();
    void (*waitMicroseconds)(int32_t count);
    bool (*driveRemovable)();
    int (*readConsoleKey)();
    // Called by EndProgram before the process ends (at-exit snapshots).
    void (*atExit)();
    // The display's title changed (DisplayTitle() holds the new one).
    void (*titleChanged)();
};

// Makes backend the active one and plugs the display into the console part.
// Called once, first, by UseWindowBackend, UseWebBackend or UseScriptBackend. Until then a
// null backend stands in: no display opens, no key or button comes, and its
// clock advances 1 ms a reading, so code under test never waits.
void SelectBackend(const Backend& backend);
const Backend& ActiveBackend();

// --- The shared state the backends present and feed ------------------------

// The framebuffer (64,000 bytes) and the colour table (768 bytes, 6-bit).
const uint8_t* FramebufferBytes();
const uint8_t* ColourTableBytes();
// True when something was drawn, a colour changed or the pointer changed
// since the last call; the call clears it.
bool TakeDisplayChanged();
void MarkDisplayChanged();

// The screen as shown: the framebuffer with the mouse pointer composed over
// it when the driver's counter is 0. out holds 64,000 bytes.
void ComposeScreenWithPointer(uint8_t* out);

// Mouse driver state as a backend feeds it.
void MouseDriverMoved(int x, int y);  // held to 0..639, 0..199
void MouseDriverButtons(int buttons);
int MouseDriverX();
int MouseDriverY();
int MouseDriverButtonsNow();
const char* PointerShapeName();  // "arrow", "up", "down" or "custom"

// The graphics mode the backend shows, for "state".
const char* ScreenModeName();
// The editor's state report, as registered by SetStateReporter ("" if none).
std::string ReportEditorState();

// Used when a graphics mode is set: the screen black, the standard table.
void ClearFramebuffer();
void LoadDefaultColourTable();
