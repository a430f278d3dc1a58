// pointer_shapes.h -- the program's three mouse pointer shapes.
#pragma once

#include "platform/mouse.h"

extern PointerShape PointerArrow;  // the normal pointer, hot spot (0, 0)
extern PointerShape PointerUp;     // scroll-up arrow of the file list, hot spot (0, 0)
extern PointerShape PointerDown;   // scroll-down arrow, hot spot (0, 7)

// Fills the three shapes (and names them for the scripted display's report).
void LoadPointerShapes();
