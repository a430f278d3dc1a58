// present_colours.cpp -- the colour lookup of a present and the rows through it.
#include "platform/kit/present_colours.h"

#include <cstring>

#include "common/colour.h"
#include "platform/screen.h"

PresentColours PresentColoursOf(const uint8_t* table, PixelOrder order) {
    PresentColours colours{};
    for (int i = 0; i < 256; ++i) {
        const uint8_t red = Channel6To8(table[3 * i]);
        const uint8_t green = Channel6To8(table[3 * i + 1]);
        const uint8_t blue = Channel6To8(table[3 * i + 2]);
        if (order == PixelOrder::ARGB) {
            // Alpha is fixed at 255: channels 63, 32, 0 give 0xFFFF8200.
            colours.pixel[i] = 0xFF000000u | (uint32_t{red} << 16) | (uint32_t{green} << 8) | uint32_t{blue};
        } else {
            // Copying bytes instead of shifting keeps red first in memory whatever the machine's
            // byte order.
            const uint8_t bytes[4] = {red, green, blue, 255};
            std::memcpy(&colours.pixel[i], bytes, sizeof bytes);
        }
    }
    return colours;
}

void ConvertScreenRows(const uint8_t* screen, const PresentColours& colours, int first, int count, uint32_t* out,
                       int pitch) {
    for (int y = 0; y < count; ++y) {
        // Only the source is offset by first: with first = 10, y = 0 reads from byte 3200 but
        // writes at out itself. pitch counts pixels, not bytes, since out is a uint32_t pointer.
        const uint8_t* source = screen + (first + y) * SCREEN_WIDTH;
        uint32_t* row = out + static_cast<long>(y) * pitch;
        for (int x = 0; x < SCREEN_WIDTH; ++x) row[x] = colours.pixel[source[x]];
    }
}
