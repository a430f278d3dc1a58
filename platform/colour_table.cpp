// colour_table.cpp -- the display's colour table: the standard default table
// of the 256-colour mode and the calls that read and write entries.
#include <cstring>

#include "platform/backend.h"
#include "platform/colours.h"

namespace {

uint8_t colourTable[768];

// Sets the 6-bit channels of one entry.
void SetEntry(int index, int red, int green, int blue) {
    colourTable[3 * index] = static_cast<uint8_t>(red & 63);
    colourTable[3 * index + 1] = static_cast<uint8_t>(green & 63);
    colourTable[3 * index + 2] = static_cast<uint8_t>(blue & 63);
}

// One ring of 24 hues of the default table: from blue through magenta, red,
// yellow, green and cyan back towards blue, over five levels of one channel.
void DefaultHueRing(int first, const int levels[5]) {
    const int lo = levels[0];
    const int hi = levels[4];
    for (int i = 0; i < 24; ++i) {
        int r, g, b;
        if (i < 5) {
            r = levels[i];
            g = lo;
            b = hi;
        } else if (i < 8) {
            r = hi;
            g = lo;
            b = levels[8 - i];
        } else if (i < 13) {
            r = hi;
            g = levels[i - 8];
            b = lo;
        } else if (i < 16) {
            r = levels[16 - i];
            g = hi;
            b = lo;
        } else if (i < 21) {
            r = lo;
            g = hi;
            b = levels[i - 16];
        } else {
            r = lo;
            g = levels[24 - i];
            b = hi;
        }
        SetEntry(first + i, r, g, b);
    }
}

}  // namespace

// The standard default table of the 256-colour mode: the sixteen standard
// colours, a grey ramp, nine hue rings (three saturations at three
// brightnesses) and eight black entries.
void LoadDefaultColourTable() {
    static const int standard[16][3] = {
        {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},
        {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63}, {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};
    for (int i = 0; i < 16; ++i) SetEntry(i, standard[i][0], standard[i][1], standard[i][2]);
    static const int greys[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};
    for (int i = 0; i < 16; ++i) SetEntry(16 + i, greys[i], greys[i], greys[i]);
    static const int rings[9][5] = {{0, 16, 31, 47, 63}, {31, 39, 47, 55, 63}, {45, 49, 54, 58, 63},
                                    {0, 7, 14, 21, 28},  {14, 17, 21, 24, 28}, {20, 22, 24, 26, 28},
                                    {0, 4, 8, 12, 16},   {8, 10, 12, 14, 16},  {11, 12, 13, 15, 16}};
    for (int ring = 0; ring < 9; ++ring) DefaultHueRing(32 + 24 * ring, rings[ring]);
    for (int i = 248; i < 256; ++i) SetEntry(i, 0, 0, 0);
    MarkDisplayChanged();
}

const uint8_t* ColourTableBytes() { return colourTable; }

// ---------------------------------------------------------------------------
// Colour table.

void SetPaletteEntry(int index, int32_t packed) {
    if (index < 0 || index > 255) return;
    SetEntry(index, packed & 0xFF, (packed >> 8) & 0xFF, (packed >> 16) & 0xFF);
    MarkDisplayChanged();
}

void ReadColourTable(ColourTable& table) { std::memcpy(table.rgb, colourTable, sizeof colourTable); }

void WriteColourTable(const ColourTable& table) {
    for (int i = 0; i < 768; ++i) colourTable[i] = table.rgb[i] & 63;
    MarkDisplayChanged();
}

Colour ReadColourEntry(int index) {
    index &= 0xFF;
    return Colour{
        .blue = colourTable[3 * index + 2], .green = colourTable[3 * index + 1], .red = colourTable[3 * index]};
}
