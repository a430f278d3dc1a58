// object_transforms.cpp -- whole-object mirror, turn, shift and recolour.
#include "model/object_transforms.h"

#include <algorithm>
#include <array>

namespace {

// The editable extent, when the base has one: a loaded file may hold a base
// of 0 in either size.
bool EditableBox(const ObjectModel& object, CellBox& box) {
    if (object.baseX < 1 || object.baseY < 1) return false;
    box = {0, 0, object.baseX - 1, object.baseY - 1, 0, GROUND_FLOOR};
    return true;
}

CellLimits Base(const ObjectModel& object) { return {object.baseX, object.baseY}; }

}  // namespace

void MirrorObject(ObjectModel& object, Axis axis) {
    CellBox box;
    if (!EditableBox(object, box)) return;
    if (axis == Axis::X)
        MirrorColumns(object, box);
    else if (axis == Axis::Y)
        MirrorRows(object, box);
    else
        FlipFloors(object, box);
}

bool TurnObject(ObjectModel& object, Turn turn) {
    const int bX = object.baseX, bY = object.baseY;
    const int newX = bY, newY = bX;
    // The column's cells y < bY, the row's x < bX and their corner.
    std::array<std::array<int16_t, FLOOR_COUNT>, MAX_BASE> column{}, row{};
    std::array<int16_t, FLOOR_COUNT> corner{};
    for (int f = 0; f < FLOOR_COUNT; ++f) {
        for (int y = 0; y < bY; ++y) column[y][f] = object.cells[bX][y][f];
        for (int x = 0; x < bX; ++x) row[x][f] = object.cells[x][bY][f];
        corner[f] = object.cells[bX][bY][f];
    }
    // The new column is newY long, the new row newX.
    for (int f = 0; f < FLOOR_COUNT; ++f) {
        for (int y = newY; y < bY; ++y)
            if (column[y][f] != 0) return false;
        for (int x = newX; x < bX; ++x)
            if (row[x][f] != 0) return false;
    }
    for (int f = 0; f < FLOOR_COUNT; ++f) {
        for (int y = 0; y <= bY; ++y) object.cells[bX][y][f] = 0;
        for (int x = 0; x <= bX; ++x) object.cells[x][bY][f] = 0;
    }
    CellBox box;
    if (EditableBox(object, box)) TurnCells(object, box, turn, {newX, newY});  // always fits
    object.baseX = static_cast<int16_t>(newX);
    object.baseY = static_cast<int16_t>(newY);
    for (int f = 0; f < FLOOR_COUNT; ++f) {
        for (int y = 0; y < std::min(bY, newY); ++y) object.cells[newX][y][f] = column[y][f];
        for (int x = 0; x < std::min(bX, newX); ++x) object.cells[x][newY][f] = row[x][f];
        object.cells[newX][newY][f] = corner[f];
    }
    return true;
}

bool ShiftObject(ObjectModel& object, int dx, int dy, int dz) {
    CellBox box;
    if (!EditableBox(object, box)) return true;  // nothing to move
    // Beyond the extent every cell would leave it; the offsets are bounded
    // first so the arithmetic stays small.
    const auto far = [](int d, int size) { return d >= size || d <= -size; };
    if (far(dx, object.baseX) || far(dy, object.baseY) || far(dz, FLOOR_COUNT)) {
        for (int x = 0; x < object.baseX; ++x)
            for (int y = 0; y < object.baseY; ++y)
                for (int f = 0; f < FLOOR_COUNT; ++f)
                    if (object.cells[x][y][f] != 0) return false;
        return true;
    }
    return MoveCells(object, box, dx, dy, -dz, Base(object));
}

void RecolourObject(ObjectModel& object, int from, int to) {
    CellBox box;
    if (EditableBox(object, box)) RecolourCells(object, box, from, to);
}
