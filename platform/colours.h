// colours.h -- the display's colour table of 256 entries.
//
// Entries hold 6-bit channels (0..63), as on the old card; backends convert
// them with Channel6To8 (common/colour.h) when they present. A change of an
// entry recolours every pixel of that entry at the next present.
#pragma once

#include <cstdint>

#include "common/colour.h"

// A whole table: entry i at bytes 3i (red), 3i + 1 (green), 3i + 2 (blue).
// Stores are 770 bytes, of which 768 are used.
constexpr int COLOUR_TABLE_BYTES = 770;
struct ColourTable {
    uint8_t rgb[COLOUR_TABLE_BYTES];
};

// Sets entry index (0..255; others are ignored) from a packed colour
// (PackColour); each channel keeps its low 6 bits.
void SetPaletteEntry(int index, int32_t packed);
void ReadColourTable(ColourTable& table);
void WriteColourTable(const ColourTable& table);
// Entry index & 255; changes nothing.
Colour ReadColourEntry(int index);
