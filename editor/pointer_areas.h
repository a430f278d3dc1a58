// pointer_areas.h -- the pointer's regions on the editing screen: which area
// the pointer is in, and the cell, floor or colour under it there.
//
// Plain arithmetic over the pointer's position and the object's base; it
// draws nothing and changes nothing, so every command may ask it. x is the
// pointer's column as a real number (PointerColumn), y its row. The areas are
// laid out in ui/screen_layout.h.
#pragma once

// The floor view by the buttons and the "s" key: strict on every side.
bool InFloorViewStrict(double x, int y);
// The floor view by space and backspace: the left and top bounds inclusive.
bool InFloorViewInclusive(double x, int y);
bool InFrontView(double x, int y, int buttons);   // left button alone
bool InSideView(double x, int y);                 // any buttons or none
bool InHeightBar(double x, int y, int buttons);   // left or right button alone
bool InPaletteBar(double x, int y, int buttons);  // any button

// The cell under the pointer (valid inside either floor-view test).
int PointerCellX(double x);
int PointerCellY(int y);
// The floor under the pointer on the front view, side view or height bar.
int PointerFloor(int y);
// The colour under the pointer on the palette bar.
int PointerColour(int y);
