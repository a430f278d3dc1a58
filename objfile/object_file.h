// object_file.h -- a .3MP object as one plain struct, for programs that use objects.
//
// A game or tool that only wants to read or write objects includes this
// header and links the objfile library; the byte layout of a .3MP file is
// described in objfile/object_format.h. Paths use "\" or "/" between names;
// names are found regardless of case.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "objfile/object_format.h"

struct ObjectFile {
    int baseX = 0;  // 0..32
    int baseY = 0;
    // cells[x][y][z]: x 0..baseX, y 0..baseY, z 0..27 are the object; the rest 0.
    uint8_t cells[CELL_STORE][CELL_STORE][FLOOR_COUNT] = {};
    // colours[k - 1] for colour k: blue, green, red.
    Colour colours[COLOUR_COUNT] = {};
};

// The file's base and cells as an object (objectPresent 1); its colours stay
// with the file, since the editor keeps them in the display's colour table.
void ToObjectModel(const ObjectFile& file, ObjectModel& object);

// The other way: the object's base and the cells of its stored extent, each
// as its low 8 bits, into `file`, whose other cells become 0 and whose
// colours stay as they were (a file keeps the colours an object lacks). A
// base outside 0..32 is taken as the nearer end of that range, so the file
// can always be encoded.
void ToObjectFile(const ObjectModel& object, ObjectFile& file);

// Reads the file into `object`. Only on Loaded is `object` changed (replaced
// whole, cells outside the file's extent 0, colours reduced to 63); on
// NotObjectFile or Unreadable it is left as it was.
ReadOutcome LoadObjectFile(const std::string& path, ObjectFile& object);

// The bytes of `object`'s file (baseX and baseY must be 0..32), for writers
// that replace it together with other files.
std::vector<uint8_t> EncodeObjectFile(const ObjectFile& object);

// Writes `object` (baseX and baseY 0..32, else Failed), colours as held.
// A failed write leaves any old file of that name as it was.
WriteOutcome SaveObjectFile(const std::string& path, const ObjectFile& object);
