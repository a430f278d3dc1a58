// editing_screen.h -- the editing screen: its layout, the full redraw and the
// partial redraws that keep the views up to date.
//
// The floor view shows the current floor from above with the floors below
// shining through as depth shades; the front and side views show one floor a
// row (floor f on the pixel rows 16 + 2f and 17 + 2f); the height bar marks the
// current floor and the range; the palette bar frames the current colour.
// All drawing is done with the pointer hidden by the caller.
#pragma once

enum LabelStyle { LABELS_CAPITALISED, LABELS_LOWER_CASE };

// The whole screen for the object in memory: restores the working area, then
// RedrawEditorScreenParts. Used by Setup.
void RedrawEditorScreen(LabelStyle labels, bool drawEveryFloor);
// Everything after the first step (the restore of (0,0)-(319,190)), for the
// load dialog, which takes that step itself while the file is read. Draws the
// views, bars and preview box, every floor's rows when asked, puts the markers
// at floor 27 and makes floor 27 (no range) and colour 25 current. The
// selection is its callers' to remove (edit_history.cpp).
void RedrawEditorScreenParts(LabelStyle labels, bool drawEveryFloor);

void SelectFloor(int floor);       // current floor, markers, height bar, number, floor view
void SelectColour(int colour);     // current colour, its frame and number
void DrawFloorView(int floor);     // every editable cell of the floor view; sets floorViewFloor
void DrawFrontRow(int floor);      // the row of that floor in the front view
void DrawSideRow(int floor);       // and in the side view
void MoveFrontMarkers(int floor);  // the two markers beside the front view
void MoveSideMarkers(int floor);   // and beside the side view

// The colour an empty floor-view cell shows: the depth shade 43 - k of the
// nearest filled cell on floor k = fromFloor..27 below it, else 0.
int EmptyCellColour(int x, int y, int fromFloor);
// The colour DrawFloorView gives cell (x, y) of that floor: the cell's own
// colour entry when it is filled, else EmptyCellColour.
int FloorViewColour(int x, int y, int floor);
// Fills the 2 x 2 floor-view box of cell (x, y).
void FillFloorCell(int x, int y, int colour);
