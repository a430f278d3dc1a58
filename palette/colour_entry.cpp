// colour_entry.cpp -- GetColourBGR over the platform's colour read.
#include "palette/colour_entry.h"

#include "ui/platform.h"

BGR GetColourBGR(int entry) {
    // The platform reads red first; callers of this file think in the packed
    // order (blue, green, red), so the fields are only reordered here.
    const ColourEntry colour = ReadColourEntry(entry);
    return BGR{colour.blue, colour.green, colour.red};
}
