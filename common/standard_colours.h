// standard_colours.h -- the standard default colour table of the 256-colour mode.
//
// What the display's colour table holds right after the graphics mode is set:
// the sixteen standard colours, a grey ramp, nine hue rings (three
// saturations at three brightnesses) and eight black entries, in 6-bit
// channels. The platform loads it with the mode; the console tools use it to
// show colours the way the editor does.
#pragma once

#include <array>

#include "common/colour.h"

namespace standard_colours_detail {

constexpr Colour Rgb(int red, int green, int blue) {
    return Colour{static_cast<uint8_t>(blue), static_cast<uint8_t>(green), static_cast<uint8_t>(red)};
}

// One ring of 24 hues: from blue through magenta, red, yellow, green and cyan
// back towards blue, over five levels of one channel.
constexpr void HueRing(std::array<Colour, 256>& table, int first, const int (&levels)[5]) {
    const int lo = levels[0];
    const int hi = levels[4];
    for (int i = 0; i < 24; ++i) {
        int r = lo, g = lo, b = lo;
        if (i < 5) {
            r = levels[i], g = lo, b = hi;
        } else if (i < 8) {
            r = hi, g = lo, b = levels[8 - i];
        } else if (i < 13) {
            r = hi, g = levels[i - 8], b = lo;
        } else if (i < 16) {
            r = levels[16 - i], g = hi, b = lo;
        } else if (i < 21) {
            r = lo, g = hi, b = levels[i - 16];
        } else {
            r = lo, g = levels[24 - i], b = hi;
        }
        table[first + i] = Rgb(r, g, b);
    }
}

}  // namespace standard_colours_detail

constexpr std::array<Colour, 256> StandardColourTable() {
    using standard_colours_detail::Rgb;
    std::array<Colour, 256> table{};
    constexpr int standard[16][3] = {{0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
                                     {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
                                     {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};
    for (int i = 0; i < 16; ++i) table[i] = Rgb(standard[i][0], standard[i][1], standard[i][2]);
    constexpr int greys[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};
    for (int i = 0; i < 16; ++i) table[16 + i] = Rgb(greys[i], greys[i], greys[i]);
    constexpr int rings[9][5] = {{0, 16, 31, 47, 63}, {31, 39, 47, 55, 63}, {45, 49, 54, 58, 63},
                                 {0, 7, 14, 21, 28},  {14, 17, 21, 24, 28}, {20, 22, 24, 26, 28},
                                 {0, 4, 8, 12, 16},   {8, 10, 12, 14, 16},  {11, 12, 13, 15, 16}};
    for (int ring = 0; ring < 9; ++ring) standard_colours_detail::HueRing(table, 32 + 24 * ring, rings[ring]);
    for (int i = 248; i < 256; ++i) table[i] = Rgb(0, 0, 0);
    return table;
}
