// object_model.h -- the object: its base, its cells, the constants that bound
// them and the count of its filled cells.
//
// Plain data for any program that works on objects: the editor keeps the one
// it edits in objectModel (model/editor_state.h); the renderer, the file
// formats and the console tools take an object as an argument. Floors are
// numbered from the top: floor 0 is the highest, floor 27 stands on the
// ground; the height shown to the user is 27 - floor.
#pragma once

#include <cstdint>

constexpr int MAX_BASE = 32;              // largest base size in either direction
constexpr int MIN_BASE = 8;               // smallest size that Setup accepts
constexpr int FLOOR_COUNT = 28;           // floors 0..27
constexpr int GROUND_FLOOR = 27;          // index of the lowest floor
constexpr int COLOUR_COUNT = 25;          // object colours 1..25
constexpr int COLOUR_ENTRY_BASE = 46;     // colour c shows with palette entry 46 + c
constexpr int SHADE_ENTRY_TOP = 43;       // depth shade of floor k is entry 43 - k
constexpr int CELL_STORE = MAX_BASE + 1;  // 33: the stored extent reaches x = baseX

struct ObjectModel {
    int16_t baseX;  // 8..32 after Setup; after a load the file's value (0..32)
    int16_t baseY;
    // cells[x][y][floor]: 0 empty, 1..25 a colour; a loaded file may bring any
    // byte value. The stored extent is x 0..baseX, y 0..baseY; the editable
    // extent one column and one row less.
    int16_t cells[CELL_STORE][CELL_STORE][FLOOR_COUNT];
    int16_t objectPresent;  // 1 once Setup or a load made an object
};

// The palette entry that shows a cell value: the low 8 bits of 46 + value, so a
// value from a foreign file never indexes past the colour table.
inline int CellColourEntry(int value) { return (COLOUR_ENTRY_BASE + value) & 0xFF; }

// Empties the whole cell store of the object, all 33 x 33 x 28 cells.
void ClearAllCells(ObjectModel& object);

// The cells a count takes in, on every floor.
enum class CellExtent {
    // x 0..baseX - 1, y 0..baseY - 1: the cells the floor view and the
    // preview show and the editor edits. `qdrtool info` counts these as the
    // filled cells, as do transform's result line and vox's voxels.
    Editable,
    // x 0..baseX, y 0..baseY: the cells a file holds, the stored-only column
    // and row included. `qdrtool import` counts these as the cubes it made.
    Stored,
};

// How many cells of the extent hold a value other than 0. A base outside
// 0..MAX_BASE counts as the nearer end of that range, so the count never
// reaches past the cell store.
int FilledCells(const ObjectModel& object, CellExtent extent);
