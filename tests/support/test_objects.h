// test_objects.h -- objects built in memory for the tests: an empty one of a
// given base, and one unpacked from the bytes of a .3MP file.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "model/object_model.h"

// A present object of baseX x baseY cells, every cell empty. On the heap:
// the store is large.
inline std::unique_ptr<ObjectModel> EmptyObject(int baseX, int baseY) {
    auto object = std::make_unique<ObjectModel>();
    *object = {};
    object->baseX = static_cast<int16_t>(baseX);
    object->baseY = static_cast<int16_t>(baseY);
    object->objectPresent = 1;
    return object;
}

// The cells of a .3MP file's bytes (its two base bytes, then the columns of
// the stored extent, 28 floors each), which the caller knows to be whole.
inline std::unique_ptr<ObjectModel> ObjectOfFileBytes(const std::string& bytes) {
    auto object = std::make_unique<ObjectModel>();
    *object = {};
    object->baseX = static_cast<uint8_t>(bytes[0]);
    object->baseY = static_cast<uint8_t>(bytes[1]);
    size_t at = 2;
    for (int x = 0; x <= object->baseX; ++x)
        for (int y = 0; y <= object->baseY; ++y)
            for (int z = 0; z < FLOOR_COUNT; ++z) object->cells[x][y][z] = static_cast<uint8_t>(bytes[at++]);
    return object;
}
