// present_colours.h -- the screen's bytes as 32-bit pixels through the colour
// table, as the window and the web backends present them.
//
// A backend takes the table fresh for every present, so a change of any entry
// recolours the whole screen at once, as on the old card.
#pragma once

#include <cstdint>

enum class PixelOrder {
    ARGB,  // 0xAARRGGBB in a 32-bit value (SDL's ARGB8888)
    RGBA,  // the bytes red, green, blue, alpha in memory (a canvas's ImageData)
};

// Each entry of a 768-byte table of 6-bit channels as an opaque pixel.
struct PresentColours {
    uint32_t pixel[256];
};
PresentColours PresentColoursOf(const uint8_t* table, PixelOrder order);

// Rows first .. first + count - 1 of the 320 x 200 screen into out, whose
// rows are pitch pixels apart (row 0 of out is row first of the screen).
void ConvertScreenRows(const uint8_t* screen, const PresentColours& colours, int first, int count, uint32_t* out,
                       int pitch);
