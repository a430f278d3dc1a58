// info_screen.h -- the info screen: name, credits, the object file layout, keys.
#pragma once

// F6 or "F6#Info": shows the info window until any key or button, which is
// used up, then puts the screen back. Called with the pointer hidden.
void InfoScreen();
