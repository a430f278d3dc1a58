// window_backend.h -- choosing the window backend: the screen in an SDL2 window.
//
// Only the quaderna program links this part (the platform_window library);
// the rest of the platform, and everything that uses it, never sees SDL.
#pragma once

#include "platform/window/window_options.h"

// Makes the window the active backend. The window itself opens when the
// program sets the graphics mode.
void UseWindowBackend(const WindowOptions& options);
