// object_file.h -- a .3MP object as one plain struct, for programs that use objects.
//
// A game or tool that only wants to read or write objects includes this
// header and links the objfile library. The byte layout of a .3MP file:
//   byte 0: baseX, byte 1: baseY (each 0..32). The file holds columns
//   x = 0..baseX and rows y = 0..baseY: one more each way than the base.
//   Then one byte per cell, x outermost, then y, then the floor z innermost
//   (z = 0 is the top floor, z = 27 stands on the ground): 28 bytes per
//   column of the base. 0 is an empty cell, 1..25 a colour number.
//   Then 25 colours (1..25), three bytes each: blue, green, red, 0..63.
//   Length 28 * (baseX + 1) * (baseY + 1) + 77 bytes; any other length, or a
//   base above 32, is not an object file.
// Paths use "\" or "/" between names; names are found regardless of case.
#pragma once

#include <cstdint>
#include <string>

#include "objfile/object_format.h"

struct ObjectFile {
    int baseX = 0;  // 0..32
    int baseY = 0;
    // cells[x][y][z]: x 0..baseX, y 0..baseY, z 0..27 are the object; the rest 0.
    uint8_t cells[FILE_CELL_EXTENT][FILE_CELL_EXTENT][FILE_FLOOR_COUNT] = {};
    // colours[k - 1] for colour k: blue, green, red.
    ColourBytes colours[FILE_COLOUR_COUNT] = {};
};

// Reads the file into `object`. Only on Loaded is `object` changed (replaced
// whole, cells outside the file's extent 0, colours reduced to 63); on
// NotObjectFile or Unreadable it is left as it was.
ReadOutcome LoadObjectFile(const std::string& path, ObjectFile& object);

// Writes `object` (baseX and baseY 0..32, else Failed), colours as held.
// A failed write leaves any old file of that name as it was.
WriteOutcome SaveObjectFile(const std::string& path, const ObjectFile& object);
