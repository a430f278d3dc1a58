// mouse.h -- the two-button mouse driver and the editor-wide mouse state.
//
// The driver counts in its own units: x 0..639, two units to a screen pixel
// column, and y 0..199, one unit a row. The program tests areas on the real
// pixel column, x / 2 (PointerColumn), so half columns count.
#pragma once

#include <cstdint>

// Mouse state, editor-wide, as the last PollMouse read it: buttons as bits
// (1 left, 2 right, 3 both).
struct MouseState {
    int16_t x;
    int16_t y;
    int16_t buttons;
};
extern MouseState mouseState;

// This click is used up: what the buttons did is forgotten until the next
// read, so the code after the one that acted on it does not see it again.
inline void ConsumeButtons() { mouseState.buttons = 0; }

// The pointer's real pixel column, mouseState.x / 2 (a half for odd x).
inline double PointerColumn() { return mouseState.x / 2.0; }

// PointerShape: words 0..15 the screen mask (AND), 16..31 the pointer mask
// (XOR), one word a row from the top, bit 15 the leftmost of 16 pixels.
struct PointerShape {
    uint16_t words[32];
};

// Mouse driver function numbers for MouseCall.
constexpr int MOUSE_RESET = 0;
constexpr int MOUSE_SHOW = 1;
constexpr int MOUSE_HIDE = 2;
constexpr int MOUSE_READ = 3;
constexpr int MOUSE_SET_POSITION = 4;
constexpr int MOUSE_SET_POINTER = 9;

// One call, four values by reference (function, b, c, d), which receive the
// driver's results in the same order. MOUSE_READ gives buttons in b, x in c,
// y in d; MOUSE_SET_POSITION takes x in c and y in d. Shows never lift the
// visibility counter above 0, hides nest.
void MouseCall(int16_t& function, int16_t& b, int16_t& c, int16_t& d);
void MouseCall(int function);  // for the functions that pass no values
// MOUSE_SET_POINTER carries a shape, so it has its own call.
void SetPointer(const PointerShape& shape, int hotX, int hotY);
void SetMousePosition(int x, int y);  // MOUSE_SET_POSITION, held to the ranges
int MouseVisibility();                // the driver's counter: -1 after reset, 0 while shown

// MOUSE_READ into mouseState.
void PollMouse();
