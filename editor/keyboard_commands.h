// keyboard_commands.h -- the editing screen from the keyboard: arrows, goto,
// colour pick, and the floor, range and colour keys.
#pragma once

#include <string>

// Moves the pointer one cell (4 driver units across, 2 rows down) for an arrow
// key, snapping it to the cell grid inside the floor view; any other key does
// nothing. Draws nothing.
void MovePointerByKey(const std::string& key);
// "g": asks "goto:  X(  ) Y(  )" and puts the pointer on that floor-view cell
// (0..32 each), or shows "malfunction: position not possible".
void GotoCell();
// "s": the colour of the filled cell under the pointer becomes current.
void PickColour();

void FloorUp();       // PgUp: the floor above; any range is dropped
void FloorDown();     // PgDn
void RangeEndUp();    // Ctrl+PgUp: the far end of the range moves up
void RangeEndDown();  // Ctrl+PgDn
void ColourUp();      // Home: the bar above
void ColourDown();    // End
