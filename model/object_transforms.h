// object_transforms.h -- the box edits applied to a whole object: mirror,
// quarter turns that swap the base's sizes, shifts and recolouring.
//
// They work on the editable extent (x 0..baseX - 1, y 0..baseY - 1, every
// floor). The stored-only column x = baseX and row y = baseY keep their
// values: a turn puts them back as the column and the row of the new base.
// A function that can refuse returns false with the object unchanged.
#pragma once

#include "model/box_transforms.h"
#include "model/object_model.h"

enum class Axis { X, Y, Z };  // columns, rows, heights

// Left-right (X), back-front (Y) or upside down (Z).
void MirrorObject(ObjectModel& object, Axis axis);

// A quarter turn as TurnCells (seen from above, clockwise or not): the
// base's sizes swap. False when a filled cell of the stored-only column or
// row has no place in the new base's, which are as long as its sizes.
bool TurnObject(ObjectModel& object, Turn turn);

// Moves the content by dx columns, dy rows and dz heights (up for a positive
// dz, so floor index minus dz). False when a filled cell would leave the
// editable extent.
bool ShiftObject(ObjectModel& object, int dx, int dy, int dz);

// Every cell of value `from` in the editable extent takes value `to`.
void RecolourObject(ObjectModel& object, int from, int to);
