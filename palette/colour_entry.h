// colour_entry.h -- one palette entry read as blue, green and red.
#pragma once

// The three 6-bit channels (0..63) of one entry of the display's colour
// table, in the order the packed colour and the object files keep them.
struct BGR {
    int blue, green, red;
};

// Reads entry (0..255) of the display's colour table; changes nothing.
// Any caller, at any time after the screen mode is set.
BGR GetColourBGR(int entry);
