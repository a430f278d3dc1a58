// panels.h -- repainting rectangles: the dark panels and shaded windows of
// every screen, from the start-up background or from ScreenSnapshot.
#pragma once

constexpr int RESTORE_PLAIN = 0;
constexpr int RESTORE_DARK = 1;
constexpr int SHADE_LIGHT = 0;
constexpr int SHADE_DARK = 1;

// Repaints a rectangle from BackgroundImage. The source is columns X1..X2-1 and
// rows y1..y2-1, X1 and X2 being x1 and x2 taken down to even. RESTORE_DARK
// puts the complement (255 - pixel) starting at column x1 as passed; other
// modes repaint in place. Overwrites ScratchImage.
void RestoreRect(int x1, int y1, int x2, int y2, int mode);
// Repaints the same area from ScreenSnapshot through the shade rule table
// (SHADE_DARK dims, SHADE_LIGHT brightens panels). Overwrites ScratchImage.
void ShadeRect(int x1, int y1, int x2, int y2, int mode);
// The shade rule for one pixel value.
int ShadePixel(int p, int mode);
