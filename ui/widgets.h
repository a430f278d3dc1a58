// widgets.h -- the shared full-screen image stores and the small drawing
// routines every command uses: RestoreRect, ShadeRect, DrawDigits, ReplaceAll.
#pragma once

#include <string>

#include "ui/platform.h"

// Full-screen image stores (65,534 bytes each), allocated at start-up.
//   BackgroundImage: the striped background, captured once at start-up.
//   ScratchImage:    work area of RestoreRect/ShadeRect, dialog text backdrop,
//                    capture of the preview box.
//   ScreenSnapshot:  the whole screen, taken when a dialog opens, put back
//                    when it closes. Dialogs do not nest.
constexpr int FULL_IMAGE_BYTES = 65534;
extern ScreenImage BackgroundImage;
extern ScreenImage ScratchImage;
extern ScreenImage ScreenSnapshot;
// Allocates the three stores (error 7 when memory runs out).
void AllocateImageStores();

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

// Stroke strings of the digits 0..9, each drawing inside a 4 x 7 cell from the
// pen at the cell's top-left pixel.
extern const char* const DigitGlyphs[10];
// Draws the digits of text, character i in the cell at (x + 4i, y); other
// characters draw nothing but still take their cell.
void DrawDigits(int x, int y, const std::string& text, int colour);
// Three-character right-aligned form of a number for DrawDigits ("  5", " 27").
std::string DigitField(int number);

// Replaces every occurrence of the one character find by replacement, searching
// from the start again after each change; replacement must not contain find.
void ReplaceAll(std::string& text, char find, const std::string& replacement);
