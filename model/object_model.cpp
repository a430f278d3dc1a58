// object_model.cpp -- emptying an object's cell store and counting its filled cells.
#include "model/object_model.h"

#include <algorithm>
#include <cstring>

void ClearAllCells(ObjectModel& object) { std::memset(object.cells, 0, sizeof object.cells); }

int FilledCells(const ObjectModel& object, CellExtent extent) {
    // The stored extent is one column and one row more than the editable one.
    const int more = extent == CellExtent::Stored ? 1 : 0;
    const int columns = std::clamp<int>(object.baseX, 0, MAX_BASE) + more;
    const int rows = std::clamp<int>(object.baseY, 0, MAX_BASE) + more;
    int filled = 0;
    for (int x = 0; x < columns; ++x)
        for (int y = 0; y < rows; ++y)
            for (int floor = 0; floor < FLOOR_COUNT; ++floor) filled += object.cells[x][y][floor] != 0;
    return filled;
}
