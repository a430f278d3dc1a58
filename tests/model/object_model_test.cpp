// object_model_test.cpp -- the count of an object's filled cells, over the
// editable extent and over the stored one.
#include "model/object_model.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A base of 10 x 6 with two cells of the editable extent (one of them on the
// ground, one at its far corner), one of the stored-only column, one of the
// stored-only row, one where they meet, and one past the stored extent,
// where no object has cells and none is counted.
std::unique_ptr<ObjectModel> MarkedObject(int baseX, int baseY) {
    auto object = std::make_unique<ObjectModel>();
    ClearAllCells(*object);
    object->baseX = static_cast<int16_t>(baseX);
    object->baseY = static_cast<int16_t>(baseY);
    object->cells[0][0][GROUND_FLOOR] = 3;
    object->cells[9][5][0] = 200;
    object->cells[10][2][4] = 1;
    object->cells[3][6][4] = 25;
    object->cells[10][6][27] = 7;
    object->cells[11][7][1] = 9;
    return object;
}

TEST(FilledCells, CountsTheExtentAsked) {
    struct Case {
        int baseX, baseY;
        int editable, stored;
    } cases[] = {
        {10, 6, 2, 5},   // the marked object as it is
        {11, 7, 5, 6},   // one larger: the stored-only cells become editable, the last one stored
        {9, 5, 1, 2},    // one smaller: the far corner becomes the corner of the stored extent
        {0, 0, 0, 1},    // no editable cells; the stored extent is column 0 of row 0
        {-4, 3, 0, 1},   // a base below 0 counts as 0: column 0 alone is stored
        {40, 40, 6, 6},  // a base past 32 counts as 32: the whole store is editable
    };
    for (const Case& c : cases) {
        const auto object = MarkedObject(c.baseX, c.baseY);
        EXPECT_EQ(FilledCells(*object, CellExtent::Editable), c.editable) << c.baseX << " x " << c.baseY;
        EXPECT_EQ(FilledCells(*object, CellExtent::Stored), c.stored) << c.baseX << " x " << c.baseY;
    }
}

}  // namespace
