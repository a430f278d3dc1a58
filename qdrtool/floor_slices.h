// floor_slices.h -- an object's floors seen from straight above, one image
// each, laid on a grid: the slices a sprite-stacking game draws one above
// the other.
//
// Slice k shows height k (floor 27 - k), from the ground up. A slice is the
// editable extent, baseX x baseY cells, as the floor view shows it: cell
// (x, y) at column x and row y, x to the right and y down. A cell is filled
// when the low byte of its value is not 0, as vox and glb read it, and shows
// palette entry CellColourEntry of that byte, opaque; an empty cell is
// transparent.
#pragma once

#include <array>

#include "common/colour.h"
#include "formats/png_image.h"
#include "model/object_model.h"
#include "sprites/sheet_layout.h"

// How many slices show the object: up to its highest height that holds a
// filled cell of the editable extent, so that the floors above it, empty,
// are left out (empty floors below it stay, so slice k is always height k);
// one, height 0, for an object with none. With allFloors, all FLOOR_COUNT.
// The object's base must be 1..MAX_BASE each way.
int SliceCount(const ObjectModel& object, bool allFloors);

// How the slices are laid out.
struct SliceGrid {
    int columns = 1;  // slices a row, at least 1; fewer slices make one row of them
    int scale = 1;    // each pixel a scale x scale block
    int padding = 0;  // transparent pixels between the slices and around them
};

// Where count slices of a base of baseX x baseY cells lie: slice k, its
// cells from the top left, at column k mod columns and row k div columns.
SheetLayout SlicesLayout(int baseX, int baseY, int count, const SliceGrid& grid);

// The image of the layout's slices of the object in palette's colours.
RgbaImage DrawSlices(const ObjectModel& object, const std::array<Rgb8, 256>& palette, const SheetLayout& layout);
