// screen.h -- the logical screen and its modes, as every backend shows them.
//
// The screen is declared here once: 320 x 200 pixels, one byte a pixel
// holding a colour-table index, pixel (x, y) at byte 320 * y + x. Backends
// only present it.
#pragma once

#include <string>

constexpr int SCREEN_WIDTH = 320;
constexpr int SCREEN_HEIGHT = 200;
constexpr int SCREEN_BYTES = SCREEN_WIDTH * SCREEN_HEIGHT;

enum ScreenMode { MODE_TEXT = 0, MODE_GRAPHICS_320 = 1, MODE_GRAPHICS_640 = 2 };

// MODE_GRAPHICS_320: every pixel 0 and the standard default colour table of
// the 256-colour mode; raises error 5 when no display can be opened.
// MODE_GRAPHICS_640 is only passed through on the way back to text.
// MODE_TEXT: the display closes; going from a graphics mode to text clears
// a terminal's text screen. Without a display backend (the console
// programs) only that last effect remains.
void SetScreenMode(int mode);
int CurrentScreenMode();
// The title the display shows: the window's title bar ("Quaderna" until the
// program sets another). Kept while no window is open and shown when one opens.
// The scripted display keeps it for its "state" report.
void SetDisplayTitle(const std::string& title);
const std::string& DisplayTitle();

// A terminal has the size the user gave it; this only states the minimum
// the caller's lines need, and changes nothing.
void SetTextSize(int columns, int rows);
