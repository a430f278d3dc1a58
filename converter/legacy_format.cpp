// legacy_format.cpp -- reading the .QDR grids and stacking their columns into floors.
#include "converter/legacy_format.h"

#include "common/byte_io.h"

namespace {

// The highest legacy level that has a floor: level 0 is floor 27, the ground.
constexpr int LEGACY_TOP_LEVEL = FLOOR_COUNT - 1;

void ReadGrid(ByteReader& reader, const LegacyObject& object, uint8_t (&grid)[LEGACY_GRID][LEGACY_GRID]) {
    for (int x = 1; x <= object.columns; ++x)
        for (int y = 1; y <= object.rows; ++y) grid[x][y] = ReadByte(reader);
}

bool ColumnHasCubes(const LegacyObject& object, int x, int y) {
    return object.bottomLevels[x][y] <= object.topLevels[x][y];
}

}  // namespace

bool ParseLegacyBytes(const uint8_t* data, size_t size, uint64_t fileLength, LegacyObject& object) {
    ByteReader reader = MakeByteReader(data, size);
    // All three tests run, as the old converter made them, before one decides.
    bool valid = true;
    const int columns = ByteAt(reader, 0);
    if (columns > LEGACY_MAX_BASE) valid = false;
    const int rows = ByteAt(reader, 1);
    if (rows > LEGACY_MAX_BASE) valid = false;
    if (fileLength != LegacyFileLength(columns, rows) || size != fileLength) valid = false;
    if (!valid) return false;

    object = LegacyObject();
    object.columns = columns;
    object.rows = rows;
    reader.position = 2;
    ReadGrid(reader, object, object.topLevels);
    ReadGrid(reader, object, object.bottomLevels);
    ReadGrid(reader, object, object.columnColours);
    for (auto& entry : object.legacyColours)
        for (uint8_t& channel : entry) channel = ReadByte(reader);
    return !reader.overrun;
}

ConvertResult ConvertLegacyObject(const LegacyObject& object, ConvertedGrid& grid) {
    if (object.columns > MAX_BASE || object.rows > MAX_BASE) return ConvertResult::TooBig;
    // The old converter wrote levels above 27 to floors below 0, outside its
    // grid. Such a file is refused whole rather than converted without its top:
    // a column that is empty (lowest above highest) reaches nothing and passes.
    for (int x = 0; x <= object.columns; ++x)
        for (int y = 0; y <= object.rows; ++y)
            if (ColumnHasCubes(object, x, y) && object.topLevels[x][y] > LEGACY_TOP_LEVEL) return ConvertResult::TooBig;

    // Index 0 of both directions holds no legacy data (all zero), so column 0
    // and row 0 of the output stay empty; the object fills 1..X by 1..Y.
    for (int x = 0; x <= object.columns; ++x) {
        for (int y = 0; y <= object.rows; ++y) {
            const int colour = object.columnColours[x][y] == LEGACY_NO_COLOUR ? 0 : object.columnColours[x][y];
            for (int level = object.bottomLevels[x][y]; level <= object.topLevels[x][y]; ++level)
                grid.cells[x][y][LEGACY_TOP_LEVEL - level] = static_cast<uint8_t>(colour);
        }
    }
    return ConvertResult::Converted;
}
