// legacy_format.h -- the old .QDR (version 2) object file and its conversion to the .3MP grid.
//
// Layout (every field one unsigned byte):
//   0 X columns (at most 50), 1 Y rows (at most 50),
//   2           topLevels     X * Y, the highest level of each column
//   2 + XY      bottomLevels  X * Y, the lowest level of each column
//   2 + 2XY     columnColours X * Y, the colour of each column, 255 none
//   2 + 3XY     26 colour entries 0..25, three bytes each
// Grid cell (x, y), x 1..X, y 1..Y, is at the grid's start + (x-1)*Y + (y-1).
// Length 3 * X * Y + 80. Levels count up from 0 at the ground.
// Used by qdrlink and its fuzz test; nothing here touches a file.
#pragma once

#include <cstddef>
#include <cstdint>

#include "objfile/object_format.h"

constexpr int LEGACY_MAX_BASE = 50;
constexpr int LEGACY_GRID = LEGACY_MAX_BASE + 1;  // indices 0..50; 0 holds no data
constexpr int LEGACY_COLOUR_ENTRIES = 26;
constexpr int LEGACY_NO_COLOUR = 255;

constexpr uint64_t LegacyFileLength(int columns, int rows) {
    return 3ULL * static_cast<uint64_t>(columns) * static_cast<uint64_t>(rows) + 80ULL;
}
constexpr uint64_t LEGACY_MAX_LENGTH = LegacyFileLength(LEGACY_MAX_BASE, LEGACY_MAX_BASE);

struct LegacyObject {
    int columns = 0;  // X
    int rows = 0;     // Y
    uint8_t topLevels[LEGACY_GRID][LEGACY_GRID] = {};
    uint8_t bottomLevels[LEGACY_GRID][LEGACY_GRID] = {};
    uint8_t columnColours[LEGACY_GRID][LEGACY_GRID] = {};
    uint8_t legacyColours[LEGACY_COLOUR_ENTRIES][3] = {};  // copied to blue, green, red in this order
};

// The output grid: cells[x][y][floor] as in a .3MP file, all 0 to begin with.
struct ConvertedGrid {
    uint8_t cells[CELL_STORE][CELL_STORE][FLOOR_COUNT] = {};
};

// Reads a legacy file's whole content (`size` bytes; `fileLength` the file's
// real length, which may be more when only its start was read). False when it
// fails the format check: X > 50, Y > 50, or the length differs from
// 3 * X * Y + 80 (all three tested; a byte the file does not have counts as 0).
bool ParseLegacyBytes(const uint8_t* data, size_t size, uint64_t fileLength, LegacyObject& object);

// Too big: more than 32 columns or rows, or a column whose cubes reach above
// level 27; nothing is written to the grid then. Converted: every column's
// levels bottom..top in its colour (255 taken as 0) on floors 27 - level.
enum class ConvertResult { Converted, TooBig };
ConvertResult ConvertLegacyObject(const LegacyObject& object, ConvertedGrid& grid);
