// object_file_test.cpp -- an object file's struct to an object and back:
// the base, the stored extent's cells, and the colours the file keeps.
#include "objfile/object_file.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(ObjectFileConversion, AnObjectGoesIntoAFileAndComesBack) {
    // Cells everywhere in the store, the stored-only column and row among
    // them, values past a byte and beyond the stored extent too.
    auto object = std::make_unique<ObjectModel>();
    ClearAllCells(*object);
    object->baseX = 12;
    object->baseY = 9;
    for (int x = 0; x < CELL_STORE; ++x)
        for (int y = 0; y < CELL_STORE; ++y)
            for (int z = 0; z < FLOOR_COUNT; ++z)
                object->cells[x][y][z] = static_cast<int16_t>((x * 7 + y * 3 + z) % 300);
    auto file = std::make_unique<ObjectFile>();
    for (int k = 0; k < COLOUR_COUNT; ++k) file->colours[k] = Colour{static_cast<uint8_t>(k), 1, 2};
    for (int z = 0; z < FLOOR_COUNT; ++z) file->cells[20][20][z] = 5;  // an old file's cells, outside the new base

    ToObjectFile(*object, *file);
    EXPECT_EQ(file->baseX, 12);
    EXPECT_EQ(file->baseY, 9);
    int wrong = 0;
    for (int x = 0; x < CELL_STORE; ++x)
        for (int y = 0; y < CELL_STORE; ++y)
            for (int z = 0; z < FLOOR_COUNT; ++z) {
                const bool stored = x <= 12 && y <= 9;
                wrong += file->cells[x][y][z] != (stored ? object->cells[x][y][z] & 0xFF : 0);
            }
    EXPECT_EQ(wrong, 0) << "the stored extent as bytes, nothing outside it";
    for (int k = 0; k < COLOUR_COUNT; ++k) EXPECT_EQ(file->colours[k].blue, k) << "the file's colours stay";

    auto back = std::make_unique<ObjectModel>();
    ToObjectModel(*file, *back);
    EXPECT_EQ(back->baseX, 12);
    EXPECT_EQ(back->baseY, 9);
    EXPECT_EQ(back->objectPresent, 1);
    for (int x = 0; x <= 12; ++x)
        for (int y = 0; y <= 9; ++y)
            for (int z = 0; z < FLOOR_COUNT; ++z) wrong += back->cells[x][y][z] != (object->cells[x][y][z] & 0xFF);
    EXPECT_EQ(wrong, 0);
}

TEST(ObjectFileConversion, ABaseBeyondAFileIsTakenAsItsEnd) {
    auto object = std::make_unique<ObjectModel>();
    ClearAllCells(*object);
    object->cells[32][32][0] = 4;
    auto file = std::make_unique<ObjectFile>();
    struct Case {
        int baseX, baseY, fileX, fileY;
        bool cornerKept;
    } cases[] = {{40, 33, 32, 32, true}, {-1, 5, 0, 5, false}, {32, 32, 32, 32, true}};
    for (const Case& c : cases) {
        object->baseX = static_cast<int16_t>(c.baseX);
        object->baseY = static_cast<int16_t>(c.baseY);
        ToObjectFile(*object, *file);
        EXPECT_EQ(file->baseX, c.fileX) << c.baseX;
        EXPECT_EQ(file->baseY, c.fileY) << c.baseY;
        EXPECT_EQ(file->cells[32][32][0], c.cornerKept ? 4 : 0) << c.baseX;
        EXPECT_FALSE(EncodeObjectFile(*file).empty()) << "a file that can be encoded";
    }
}

}  // namespace
