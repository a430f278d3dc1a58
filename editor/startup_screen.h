// startup_screen.h -- the start-up screen: graphics mode, the editor's colour
// ramps, the striped background, the menu bar, the pointer and the fade-in.
#pragma once

// The two strings of the menu bar at (0, 191): labels in grey, key names white.
extern const char* const MENU_BAR_LABELS;
extern const char* const MENU_BAR_KEYS;

// Runs once after the drive check. Loads the pointer shapes and the font
// (error 53 when QUADERNA.BFT is missing), sets the 320 x 200 mode (error 5
// without a display), draws and captures the background, draws the menu bar,
// resets the mouse and fades in. Returns with the pointer shown. The preview's
// tables and the object flag are the editor's to set around it.
void StartupScreen();

// Sets the editor's colour ramps over the default table (background stripes,
// their dark twins, depth shades, the object colours' start-up ramp).
void SetEditorColourRamps();
