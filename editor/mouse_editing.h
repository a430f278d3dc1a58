// mouse_editing.h -- setting, emptying and selecting with the mouse (and with
// space and backspace) at the pointer's place (pointer_areas.h), redrawing
// what changed.
#pragma once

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
