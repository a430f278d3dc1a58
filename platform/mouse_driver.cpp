// mouse_driver.cpp -- the virtual two-button mouse driver behind MouseCall:
// position, buttons, the visibility counter, the pointer shape and its drawing,
// and PollMouse, which reads it into mouseState.
#include <algorithm>
#include <cstring>

#include "platform/backend.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "platform/state_report.h"

MouseState mouseState = {0, 0, 0};

namespace {

constexpr int DRIVER_MAX_X = 639;
constexpr int DRIVER_MAX_Y = 199;

struct Driver {
    int x = 320;
    int y = 100;
    int buttons = 0;
    int visibility = -1;  // the pointer shows while this is 0
    PointerShape shape = {};
    int hotX = 0;
    int hotY = 0;
};
Driver driver;

struct NamedShape {
    PointerShape shape;
    const char* name;
};
NamedShape namedShapes[8];
int namedShapeCount = 0;

}  // namespace

void MouseDriverMoved(int x, int y) {
    x = std::clamp(x, 0, DRIVER_MAX_X);
    y = std::clamp(y, 0, DRIVER_MAX_Y);
    if (x != driver.x || y != driver.y) {
        driver.x = x;
        driver.y = y;
        if (driver.visibility == 0) MarkDisplayChanged();
    }
}

void MouseDriverButtons(int buttons) { driver.buttons = buttons & 3; }
int MouseDriverX() { return driver.x; }
int MouseDriverY() { return driver.y; }
int MouseDriverButtonsNow() { return driver.buttons; }
int MouseVisibility() { return driver.visibility; }

void MouseCall(int16_t& function, int16_t& b, int16_t& c, int16_t& d) {
    switch (function) {
        case MOUSE_RESET:
            driver.visibility = -1;
            driver.x = 320;
            driver.y = 100;
            driver.buttons = 0;
            function = -1;  // a driver is installed
            b = 2;          // with two buttons
            MarkDisplayChanged();
            break;
        case MOUSE_SHOW:
            // Shows never lift the counter above 0, so a show while the
            // pointer is visible has no effect and hides still nest.
            driver.visibility = std::min(0, driver.visibility + 1);
            MarkDisplayChanged();
            break;
        case MOUSE_HIDE:
            driver.visibility -= 1;
            MarkDisplayChanged();
            break;
        case MOUSE_READ:
            ActiveBackend().pollMouse();
            b = static_cast<int16_t>(driver.buttons);
            c = static_cast<int16_t>(driver.x);
            d = static_cast<int16_t>(driver.y);
            break;
        case MOUSE_SET_POSITION:
            MouseDriverMoved(c, d);
            ActiveBackend().pointerMoved(driver.x, driver.y);
            MarkDisplayChanged();
            break;
        default:
            break;  // functions the program never calls
    }
}

void MouseCall(int function) {
    int16_t f = static_cast<int16_t>(function), b = 0, c = 0, d = 0;
    MouseCall(f, b, c, d);
}

void SetMousePosition(int x, int y) {
    int16_t f = MOUSE_SET_POSITION, b = 0, c = static_cast<int16_t>(x), d = static_cast<int16_t>(y);
    MouseCall(f, b, c, d);
}

void PollMouse() {
    int16_t function = MOUSE_READ, b = 0, c = 0, d = 0;
    MouseCall(function, b, c, d);
    mouseState.buttons = b;
    mouseState.x = c;
    mouseState.y = d;
}

void SetPointer(const PointerShape& shape, int hotX, int hotY) {
    driver.shape = shape;
    driver.hotX = hotX;
    driver.hotY = hotY;
    MarkDisplayChanged();
}

void NamePointerShape(const PointerShape& shape, const char* name) {
    if (namedShapeCount < 8) namedShapes[namedShapeCount++] = {shape, name};
}

const char* PointerShapeName() {
    for (int i = 0; i < namedShapeCount; ++i)
        if (std::memcmp(namedShapes[i].shape.words, driver.shape.words, sizeof driver.shape.words) == 0)
            return namedShapes[i].name;
    return "custom";
}

void ComposeScreenWithPointer(uint8_t* out) {
    std::memcpy(out, FramebufferBytes(), SCREEN_BYTES);
    if (driver.visibility != 0) return;
    // The hot spot sits at the driver position; its pixel column is x / 2.
    const int left = driver.x / 2 - driver.hotX;
    const int top = driver.y - driver.hotY;
    for (int r = 0; r < 16; ++r) {
        const int py = top + r;
        if (py < 0 || py >= SCREEN_HEIGHT) continue;
        for (int col = 0; col < 16; ++col) {
            const int px = left + col;
            if (px < 0 || px >= SCREEN_WIDTH) continue;
            const int bit = 15 - col;
            const bool screenBit = (driver.shape.words[r] >> bit) & 1;
            const bool pointerBit = (driver.shape.words[16 + r] >> bit) & 1;
            uint8_t& pixel = out[SCREEN_WIDTH * py + px];
            // AND with the screen mask, XOR with the pointer mask: 0/0 black,
            // 0/1 white, 1/0 the screen unchanged, 1/1 the screen inverted.
            pixel = static_cast<uint8_t>((screenBit ? pixel : 0) ^ (pointerBit ? 15 : 0));
        }
    }
}
