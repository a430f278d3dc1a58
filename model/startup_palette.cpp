// startup_palette.cpp -- the editor's ramps over the standard colour table.
#include "model/startup_palette.h"

#include "common/standard_colours.h"
#include "model/object_model.h"

namespace {

Colour Blue(int blue, int red = 0) { return Colour{static_cast<uint8_t>(blue), 0, static_cast<uint8_t>(red)}; }

}  // namespace

bool EditorRampColour(int entry, Colour& colour) {
    const int e = entry;
    if (e >= 80 && e <= 95)
        colour = Blue(e - 60);  // the stripes
    else if (e >= 96 && e <= 110)
        colour = Blue(143 - e);
    else if (e >= 160 && e <= 175)
        colour = Blue(180 - e);  // the dark twins of 95..80
    else if (e >= 145 && e <= 159)
        colour = Blue(e - 121);  // and of 110..96
    else if (e >= 16 && e <= 43)
        colour = Blue(e + 4);  // the depth shades
    else if (e >= 46 && e <= 73)
        colour = Blue(109 - e, e - 46);  // the object colours' start-up ramp
    else
        return false;
    return true;
}

std::array<Colour, 256> StartupPalette() {
    std::array<Colour, 256> table = StandardColourTable();
    for (int e = 0; e < 256; ++e) EditorRampColour(e, table[e]);
    return table;
}

std::array<Colour, 256> ObjectPalette(const Colour (&objectColours)[25]) {
    std::array<Colour, 256> table = StartupPalette();
    for (int k = 1; k <= COLOUR_COUNT; ++k) table[COLOUR_ENTRY_BASE + k] = objectColours[k - 1];
    return table;
}
