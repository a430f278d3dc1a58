// selection.h -- the box selection of the editing screen: its corners, the
// cells the box commands work on, and its part of the state report.
//
// The selection is a box of floor-view cells; it covers them on the floors
// of the floor range (the current floor alone without a range), so its
// floors follow the range as it changes. Without a selection the box
// commands work on the whole base, on the same floors. It is no part of the
// undo history.
#pragma once

#include <string>

#include "model/box_transforms.h"

// "b" with the pointer on the floor view (inclusive test): the first press
// makes a box of the cell under the pointer, the second the box between the
// two cells, the third starts again.
void MarkBoxCorner();
// "n", and every command that puts another object on the screen (a Setup,
// a load, and their undo and redo): no selection.
void RemoveSelection();

bool HasSelection();
// The selected box on the range's floors, or the whole base on them; false
// when there is no object or its base has no cell (a file may hold a base of 0).
bool CommandBox(CellBox& box);
// The selection alone (valid while HasSelection).
CellBox SelectedBox();
// The selection becomes this box (the floors are the range's).
void SelectBox(const CellBox& box);

// The state report's "selection": null, or the box's cells and floors.
std::string SelectionJson();
