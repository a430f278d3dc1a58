// window_present.h -- presenting the framebuffer in the window: through the
// colour table, scaled and letterboxed, the pointer drawn over a copy (so it
// never enters the framebuffer), and only what changed where that is less
// work. The window must be open for each of these.
#pragma once

#include "platform/window/window_geometry.h"

// The sizes that place the image now: the window in window coordinates, the
// renderer's output in real pixels (more of them on a high-density screen).
WindowMapping CurrentMapping();

// Presents the screen as shown (the pointer composed over it): whole when a
// whole present is due (the first, after a window event or full screen, at
// a new size or with changed colours), else only the changed bands of it.
// Clears needsPresent; the first present's time goes to --verbose.
void Present();

// Microseconds until a present is allowed again (0: now); presents are at
// least 15 ms apart, about 60 a second.
long long MicrosecondsUntilPresent();

// Presents when one is needed and allowed.
void PresentIfDue();
