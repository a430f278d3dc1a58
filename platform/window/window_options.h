// window_options.h -- what the command line asks of the window, and the
// range of its scale.
//
// Plain data shared by the program, which fills it (window_backend.h), and
// the window module, which takes it (window_module.h).
#pragma once

#include "platform/window/renderer_choice.h"

// The whole factors the 320 x 200 image may be scaled by.
constexpr int MIN_SCALE = 1;
constexpr int MAX_SCALE = 16;
constexpr int DEFAULT_SCALE = 3;

struct WindowOptions {
    int scale = DEFAULT_SCALE;  // integer scale of the 320 x 200 image, MIN_SCALE..MAX_SCALE
    bool fullscreen = false;
    // The image as on a 4:3 monitor: 320 x 240, each pixel 1.2 times as tall
    // as wide (at scale 3 a window of 960 x 720). Square pixels otherwise.
    bool aspect = false;
    RendererChoice renderer = RendererChoice::AUTOMATIC;
    // The renderer chosen and the time to the first present, on standard error.
    bool verbose = false;
};
