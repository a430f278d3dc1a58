// pointer_areas.cpp -- the hit tests of the editing screen's areas and the
// mapping of the pointer to cells, floors and colours.
#include "editor/pointer_areas.h"

#include <cmath>

#include "model/editor_state.h"
#include "ui/screen_layout.h"

// The bounds are tested on the real column, so a half pixel counts: the
// strict test refuses x = 188 exactly, the inclusive one takes it.
bool InFloorViewStrict(double x, int y) {
    return x > FLOOR_AREA_LEFT && x < FLOOR_AREA_LEFT + 2 * objectModel.baseX && y > FLOOR_AREA_TOP &&
           y < FLOOR_AREA_TOP + 2 * objectModel.baseY;
}

bool InFloorViewInclusive(double x, int y) {
    return x >= FLOOR_AREA_LEFT && x < FLOOR_AREA_LEFT + 2 * objectModel.baseX && y >= FLOOR_AREA_TOP &&
           y < FLOOR_AREA_TOP + 2 * objectModel.baseY;
}

bool InFrontView(double x, int y, int buttons) {
    return buttons == 1 && x > FRONT_VIEW_LEFT - 1 && x < FRONT_VIEW_LEFT - 1 + 2 * objectModel.baseX &&
           y > FLOOR_AREA_TOP_ROW && y < FLOOR_AREA_BOTTOM_ROW;
}

bool InSideView(double x, int y) {
    return x > SIDE_VIEW_LEFT - 1 && x < SIDE_VIEW_LEFT - 1 + 2 * objectModel.baseY && y > FLOOR_AREA_TOP_ROW &&
           y < FLOOR_AREA_BOTTOM_ROW;
}

bool InHeightBar(double x, int y, int buttons) {
    return x > BAR_AREA_LEFT && x < BAR_AREA_RIGHT && y > FLOOR_AREA_TOP_ROW && y < FLOOR_AREA_BOTTOM_ROW &&
           (buttons == 1 || buttons == 2);
}

bool InPaletteBar(double x, int y, int buttons) {
    return buttons > 0 && x > BAR_AREA_LEFT && x < BAR_AREA_RIGHT && y > COLOUR_AREA_TOP_ROW &&
           y < COLOUR_AREA_BOTTOM_ROW;
}

// A row maps to the cell, floor or colour whose first row lies at or above
// it, counted from the area's first row; the floor view counts from the row
// before its first cell, so its second row belongs to the next cell already.
int PointerCellX(double x) { return static_cast<int>(std::floor((std::floor(x) - FLOOR_AREA_LEFT) / 2)); }
int PointerCellY(int y) { return static_cast<int>(std::floor((y - FLOOR_AREA_TOP) / 2.0)); }
int PointerFloor(int y) { return static_cast<int>(std::floor((y - FLOOR_ROWS_TOP) / 2.0)); }
int PointerColour(int y) { return static_cast<int>(std::floor((y - COLOUR_BARS_TOP) / 2.0)); }
