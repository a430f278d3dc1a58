// object_file.cpp -- the plain-struct helpers over the object reader and writer.
#include "objfile/object_file.h"

#include <algorithm>
#include <memory>

// Moves objects between .3MP files, the plain ObjectFile struct and the ObjectModel by handing
// small lambdas to the reader and writer as sinks and sources. Loading fills a heap copy and
// assigns it to the caller's struct only on success. Conversion to a file clamps the base first,
// which keeps the later encoding within its range.
ReadOutcome LoadObjectFile(const std::string& path, ObjectFile& object) {
    // Read into a fresh object so that a rejected file leaves the caller's intact.
    auto loaded = std::make_unique<ObjectFile>();
    // The reader sets these even for a file it rejects, so they stay local until the result is
    // Loaded.
    int16_t baseX = 0;
    int16_t baseY = 0;
    ObjectFile& target = *loaded;
    ReadOutcome outcome = ReadObjectFile(
        path, baseX, baseY, [&target](int x, int y, int z, uint8_t value) { target.cells[x][y][z] = value; },
        [&target](int k, int blue, int green, int red) {
            target.colours[k - 1] =
                Colour{static_cast<uint8_t>(blue), static_cast<uint8_t>(green), static_cast<uint8_t>(red)};
        },
        nullptr);
    if (outcome.result == ReadResult::Loaded) {
        target.baseX = baseX;
        target.baseY = baseY;
        object = target;
    }
    return outcome;
}

void ToObjectModel(const ObjectFile& file, ObjectModel& object) {
    // Resets the fields not set below too, so nothing of the previous object survives.
    object = {};
    object.baseX = static_cast<int16_t>(file.baseX);
    object.baseY = static_cast<int16_t>(file.baseY);
    object.objectPresent = 1;
    for (int x = 0; x < CELL_STORE; ++x)
        for (int y = 0; y < CELL_STORE; ++y)
            for (int z = 0; z < FLOOR_COUNT; ++z) object.cells[x][y][z] = file.cells[x][y][z];
}

void ToObjectFile(const ObjectModel& object, ObjectFile& file) {
    file.baseX = std::clamp<int>(object.baseX, 0, MAX_BASE);
    file.baseY = std::clamp<int>(object.baseY, 0, MAX_BASE);
    for (int x = 0; x < CELL_STORE; ++x)
        for (int y = 0; y < CELL_STORE; ++y)
            for (int z = 0; z < FLOOR_COUNT; ++z) {
                // Tests against the clamped base: a base of -1 becomes 0 and still stores column
                // 0.
                const bool stored = x <= file.baseX && y <= file.baseY;
                file.cells[x][y][z] = stored ? static_cast<uint8_t>(object.cells[x][y][z] & 0xFF) : 0;
            }
}

// WriteObjectFile checks the base before it calls either lambda, so a bad base never indexes the
// arrays.
WriteOutcome SaveObjectFile(const std::string& path, const ObjectFile& object) {
    return WriteObjectFile(
        path, object.baseX, object.baseY, [&object](int x, int y, int z) { return object.cells[x][y][z]; },
        [&object](int k) { return object.colours[k - 1]; }, nullptr);
}

std::vector<uint8_t> EncodeObjectFile(const ObjectFile& object) {
    return EncodeObjectBytes(
        object.baseX, object.baseY, [&object](int x, int y, int z) { return object.cells[x][y][z]; },
        [&object](int k) { return object.colours[k - 1]; }, nullptr);
}
