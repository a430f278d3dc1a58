// window_state.h -- the window module's one shared state: the SDL window
// and its renderer, what it showed last, and the input between the
// program's polls.
//
// Each file of the module does one job on it: presenting (window_present.h),
// opening and closing it with its title (window_open.h), taking SDL's events
// (window_events.h), and the backend's functions over those
// (window_module.cpp, which defines it). Only the module's files include this
// header.
#pragma once

#include <SDL.h>

#include <chrono>
#include <cstdint>

#include "platform/kit/input_queue.h"
#include "platform/screen.h"
#include "platform/window/window_geometry.h"
#include "platform/window/window_options.h"

struct WindowState {
    WindowOptions options;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;       // the 320 x 200 image, streamed each present
    SDL_Texture* sharpTexture = nullptr;  // the image enlarged by whole factors
    PixelSize sharpSize{0, 0};
    bool fullscreen = false;
    bool presentedOnce = false;
    Uint64 noticeEnd = 0;  // while a screenshot notice is in the title: when it goes

    InputQueue input;            // keys and buttons between the program's polls
    bool pointerMotion = false;  // a motion event came in this pump

    bool warpPending = false;  // we warped the system pointer...
    int warpX = 0, warpY = 0;  // ...to this window position
    Uint64 warpTicks = 0;

    bool needsPresent = false;
    std::chrono::steady_clock::time_point lastPresent;
    uint8_t composed[SCREEN_BYTES];

    // What the window shows, so a present can take only what changed. A whole
    // present is due after anything that may have touched the window's
    // pixels otherwise (its opening, a window event, full screen).
    bool software = false;  // the software renderer on the window surface
    bool wholePresentDue = true;
    uint8_t shown[SCREEN_BYTES];
    uint8_t shownColours[3 * 256];
    WindowMapping shownMapping{};
};

// The window of the module (window_module.cpp).
extern WindowState windowState;
