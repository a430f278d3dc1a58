// window_backend.h -- choosing the window backend: the screen in an SDL2 window.
//
// Only the quaderna program links this part (the platform_window library);
// the rest of the platform, and everything that uses it, never sees SDL.
#pragma once

#include "platform/window/renderer_choice.h"

struct WindowOptions {
    int scale = 3;  // integer scale of the 320 x 200 image, 1..16
    bool fullscreen = false;
    // The image as on a 4:3 monitor: 320 x 240, each pixel 1.2 times as tall
    // as wide (at scale 3 a window of 960 x 720). Square pixels otherwise.
    bool aspect = false;
    RendererChoice renderer = RendererChoice::AUTOMATIC;
    // The renderer chosen and the time to the first present, on standard error.
    bool verbose = false;
};

// Makes the window the active backend. The window itself opens when the
// program sets the graphics mode.
void UseWindowBackend(const WindowOptions& options);
