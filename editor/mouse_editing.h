// mouse_editing.h -- the pointer's regions on the editing screen, and setting,
// emptying and selecting with the mouse (and with space and backspace).
//
// x is the pointer's column as a real number (PointerColumn), y its row.
// The areas are laid out in ui/screen_layout.h.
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

// Set / empty the cell under the pointer on the current floor, or on every
// floor of the range. With a range the two ends are put in order first, so
// currentFloor becomes the lower floor (the larger index); the height bar
// keeps showing the old roles until the next SelectFloor.
void SetCells();
void EraseCells();

// Floor selection by the front view, side view or height bar: no range remains.
void SelectFloorUnderPointer();
// The right button on the height bar: the range end goes to the floor there.
void SetRangeUnderPointer();
void SelectColourUnderPointer();
