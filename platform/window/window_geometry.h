// window_geometry.h -- where the 320 x 200 image lies in a window, and how
// pointer positions map between window coordinates and the mouse driver's units.
//
// Plain arithmetic, no SDL: the window backend calls these with the sizes SDL
// reports. Window coordinates are what the pointer reports; output pixels are
// the renderer's real pixels, more of them than window coordinates on a
// high-density screen. Every rectangle is in output pixels.
#pragma once

struct PixelSize {
    int width;
    int height;
};

struct PixelRect {
    int x;
    int y;
    int width;
    int height;
};

// The proportions the 320 x 200 image is shown in: 320 x 200 with square
// pixels, or 320 x 240 with aspect (the 4:3 monitor of its time, each pixel
// 1.2 times as tall as wide).
PixelSize ShownProportions(bool aspect);

// The window at an integer scale: 320 x 200 (or 320 x 240) times scale.
PixelSize WindowSizeAtScale(int scale, bool aspect);

// The largest scale from 1 to wanted whose window fits into usable; wanted
// itself when usable is not known (a size below 320 x 200).
int FittingScale(int wanted, bool aspect, PixelSize usable);

// The image's rectangle in an output of that size: the largest one of the
// shown proportions, centred, with black bars on the two other sides.
// Empty (all 0) when the output is.
PixelRect ImageRect(PixelSize output, bool aspect);

// True when rect holds the image at a whole multiple in both directions, so
// plain pixel copying shows it exactly.
bool IsWholeMultiple(const PixelRect& rect);

// The sharp step for any other size: the image is first enlarged by these
// whole factors (the smallest at least as large as rect in each direction,
// at most limit), then smoothed down to rect.
PixelSize SharpStepFactors(const PixelRect& rect, int limit);

// How window coordinates meet the image at one moment.
struct WindowMapping {
    PixelSize window;  // in window coordinates
    PixelSize output;  // in output pixels
    PixelRect image;   // in output pixels
};

// A window position in driver units (x 0..639, two to an image pixel; y
// 0..199), held to those ranges. A window coordinate stands for its whole
// pixel, so it takes the unit under its left (top) edge. False, and nothing
// set, when the mapping is empty (a minimised window).
bool WindowToDriver(const WindowMapping& mapping, int windowX, int windowY, int& driverX, int& driverY);

// The window position to put the system pointer at for a driver position: a
// coordinate that maps back to the same unit (the one nearest the unit's
// middle) wherever a unit is at least one window coordinate wide, else the
// one under the unit's middle. False when the mapping is empty.
bool DriverToWindow(const WindowMapping& mapping, int driverX, int driverY, int& windowX, int& windowY);
