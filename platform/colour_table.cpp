// colour_table.cpp -- the display's colour table: the standard default table
// of the 256-colour mode and the calls that read and write entries.
#include <array>
#include <cstring>

#include "common/standard_colours.h"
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

}  // namespace

void LoadDefaultColourTable() {
    const std::array<Colour, 256> table = StandardColourTable();
    for (int i = 0; i < 256; ++i) SetEntry(i, table[i].red, table[i].green, table[i].blue);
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
