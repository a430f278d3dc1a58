// ui_test_support.h -- small helpers shared by the ui unit tests.
#pragma once

#include <cstring>

#include "platform/clock.h"
#include "platform/colours.h"
#include "platform/console.h"
#include "platform/drawing.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/screen.h"

// What the tests' error handler throws.
struct RaisedError {
    int code;
};

inline void ClearScreen(int colour = 0) { FillBox(0, 0, 319, 199, colour); }

inline int CountColour(int colour) {
    int n = 0;
    for (int y = 0; y < SCREEN_HEIGHT; ++y)
        for (int x = 0; x < SCREEN_WIDTH; ++x) n += ReadPixel(x, y) == colour;
    return n;
}
