// startup_palette.h -- the colour table as the editor shows it after start-up.
//
// The editor sets its own ramps over the standard table of the 256-colour
// mode (common/standard_colours.h): the background stripes and their dark
// twins, the floor view's depth shades and a start-up ramp of the object
// colours. A console tool that shows an object as the editor does takes the
// entries an object file does not bring from here.
#pragma once

#include <array>

#include "common/colour.h"

// The colour the editor gives entry at start-up, when it is one of the
// entries it sets (16..43, 46..73, 80..110, 145..175); false for the others,
// which keep the standard table's colour.
bool EditorRampColour(int entry, Colour& colour);

// All 256 entries after start-up, before any object is loaded.
std::array<Colour, 256> StartupPalette();

// The palette of an object as the editor shows it after loading it: the
// start-up table with the object's 25 colours in entries 47..71.
std::array<Colour, 256> ObjectPalette(const Colour (&objectColours)[25]);
