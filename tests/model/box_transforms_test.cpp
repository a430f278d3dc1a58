// box_transforms_test.cpp -- the bulk edits of boxes and whole objects on
// small fixtures whose results are written out by hand, the refusals that
// must leave the object as it was, and the cells outside a box that no edit
// may touch.
#include "model/box_transforms.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "model/object_transforms.h"
#include "tests/support/test_objects.h"

namespace {

// Every cell of the store filled at random (stored extent and beyond), so a
// write outside a box shows.
std::unique_ptr<ObjectModel> RandomObject(int baseX, int baseY, unsigned seed) {
    auto object = EmptyObject(baseX, baseY);
    std::mt19937 random(seed);
    for (auto& plane : object->cells)
        for (auto& column : plane)
            for (int16_t& cell : column) cell = static_cast<int16_t>(random() % 4 == 0 ? 0 : 1 + random() % 25);
    return object;
}

// Rows of a floor as text, one digit or letter a cell ('.' empty), rows
// separated by '/': "12./3.4" is two rows of three columns.
void Draw(ObjectModel& object, int x0, int y0, int floor, const std::string& rows) {
    int x = x0, y = y0;
    for (char c : rows) {
        if (c == '/') {
            x = x0;
            ++y;
            continue;
        }
        object.cells[x++][y][floor] = static_cast<int16_t>(c == '.' ? 0 : c - '0');
    }
}
std::string Read(const ObjectModel& object, int x0, int y0, int x1, int y1, int floor) {
    std::string rows;
    for (int y = y0; y <= y1; ++y) {
        if (y > y0) rows += '/';
        for (int x = x0; x <= x1; ++x) {
            const int v = object.cells[x][y][floor];
            rows += v == 0 ? '.' : static_cast<char>('0' + v);
        }
    }
    return rows;
}

bool SameCells(const ObjectModel& a, const ObjectModel& b) {
    return std::equal(&a.cells[0][0][0], &a.cells[0][0][0] + CELL_STORE * CELL_STORE * FLOOR_COUNT, &b.cells[0][0][0]);
}

// True when every cell outside `kept` is as in `before`.
bool SameOutside(const ObjectModel& before, const ObjectModel& after, const CellBox& kept) {
    for (int x = 0; x < CELL_STORE; ++x)
        for (int y = 0; y < CELL_STORE; ++y)
            for (int f = 0; f < FLOOR_COUNT; ++f)
                if (!kept.Contains(x, y, f) && before.cells[x][y][f] != after.cells[x][y][f]) return false;
    return true;
}

}  // namespace

TEST(BoxTransforms, TurnsAQuarterAsSeenFromAbove) {
    // A 3 x 2 box at (2, 1) becomes 2 x 3 at (2, 1); the cells it leaves are
    // emptied, the cells it takes are replaced, empty ones included.
    struct Case {
        Turn turn;
        const char* after;
    } cases[] = {
        {Turn::CLOCKWISE, "41./52./639"},
        {Turn::COUNTER_CLOCKWISE, "36./25./149"},
    };
    for (const Case& c : cases) {
        auto object = EmptyObject(8, 8);
        Draw(*object, 2, 1, 5, "123/456");
        Draw(*object, 2, 3, 5, "999");  // under the turned box's last row
        const CellBox box = {2, 1, 4, 2, 5, 5};
        ASSERT_TRUE(TurnCells(*object, box, c.turn, {8, 8}));
        EXPECT_EQ(Read(*object, 2, 1, 4, 3, 5), c.after);
        const CellBox turned = TurnedBox(box);
        EXPECT_EQ(turned.x1, 3);
        EXPECT_EQ(turned.y1, 3);
    }
}

TEST(BoxTransforms, FourTurnsAndATurnBackGiveTheCellsBack) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        auto object = RandomObject(16, 16, seed);
        const auto before = std::make_unique<ObjectModel>(*object);
        std::mt19937 random(seed);
        const int x0 = random() % 6, y0 = random() % 6, w = 1 + random() % 8, top = random() % 28;
        const CellBox square = {x0, y0, x0 + w - 1, y0 + w - 1, top, top + static_cast<int>(random() % (28 - top))};
        for (int k = 0; k < 4; ++k) ASSERT_TRUE(TurnCells(*object, square, Turn::CLOCKWISE, {16, 16}));
        EXPECT_TRUE(SameCells(*before, *object)) << seed;

        const CellBox wide = {x0, y0, x0 + w + 1, y0 + w - 1, top, top};
        ASSERT_TRUE(TurnCells(*object, wide, Turn::CLOCKWISE, {16, 16}));
        ASSERT_TRUE(TurnCells(*object, TurnedBox(wide), Turn::COUNTER_CLOCKWISE, {16, 16}));
        // The box's cells come back; the part of the turned box outside it
        // was overwritten and then left empty.
        const CellBox both = {x0, y0, x0 + w + 1, y0 + w + 1, top, top};
        EXPECT_TRUE(SameOutside(*before, *object, both)) << seed;
        for (int x = wide.x0; x <= wide.x1; ++x)
            for (int y = wide.y0; y <= wide.y1; ++y)
                EXPECT_EQ(object->cells[x][y][top], before->cells[x][y][top]) << seed << " " << x << "," << y;
        for (int x = x0; x < x0 + w; ++x)
            for (int y = y0 + w; y <= y0 + w + 1; ++y) EXPECT_EQ(object->cells[x][y][top], 0) << seed;
    }
}

TEST(BoxTransforms, AFilledCellLeavingTheLimitsRefusesTheWhole) {
    // A 3 x 2 box at (4, 6) of an 8 x 8 base: turned clockwise its last
    // column would go to row 8, moved three columns right all but its first.
    struct Case {
        const char* name;
        const char* rows;
        bool turns, moves;
    } cases[] = {
        {"filled everywhere", "123/456", false, false},
        {"the last column empty", "12./45.", true, false},
        {"the last two columns empty", "1../4..", true, true},
    };
    for (const Case& c : cases) {
        auto object = RandomObject(8, 8, 7);
        Draw(*object, 4, 6, 3, c.rows);
        const auto before = std::make_unique<ObjectModel>(*object);
        const CellBox box = {4, 6, 6, 7, 3, 3};
        EXPECT_EQ(TurnCells(*object, box, Turn::CLOCKWISE, {8, 8}), c.turns) << c.name;
        if (!c.turns) {
            EXPECT_TRUE(SameCells(*before, *object)) << c.name;
        }
        *object = *before;
        EXPECT_EQ(MoveCells(*object, box, 3, 0, 0, {8, 8}), c.moves) << c.name;
        if (c.moves) {
            EXPECT_EQ(Read(*object, 4, 6, 7, 7, 3), "...1/...4") << c.name;
        } else {
            EXPECT_TRUE(SameCells(*before, *object)) << c.name;
        }
    }
    // Up and down as floors: a filled cell on floor 0 cannot go higher.
    auto object = EmptyObject(8, 8);
    object->cells[1][1][0] = 9;
    const auto before = std::make_unique<ObjectModel>(*object);
    EXPECT_FALSE(MoveCells(*object, {0, 0, 2, 2, 0, 4}, 0, 0, -1, {8, 8}));
    EXPECT_TRUE(SameCells(*before, *object));
    EXPECT_TRUE(MoveCells(*object, {0, 0, 2, 2, 0, 4}, 0, 0, 1, {8, 8}));
    EXPECT_EQ(object->cells[1][1][1], 9);
    EXPECT_EQ(object->cells[1][1][0], 0);
}

TEST(BoxTransforms, MovesTheContentAndEmptiesWhatItLeaves) {
    auto object = EmptyObject(8, 8);
    Draw(*object, 1, 1, 20, "12/34");
    Draw(*object, 0, 1, 20, "7/8");  // overwritten by the move left
    ASSERT_TRUE(MoveCells(*object, {1, 1, 2, 2, 20, 20}, -1, 0, 0, {8, 8}));
    EXPECT_EQ(Read(*object, 0, 1, 2, 2, 20), "12./34.");
    ASSERT_TRUE(MoveCells(*object, {0, 1, 1, 2, 20, 20}, 0, 1, 0, {8, 8}));
    EXPECT_EQ(Read(*object, 0, 1, 1, 3, 20), "../12/34");
}

TEST(BoxTransforms, PastesFilledCellsFromTheLowestFloorUp) {
    auto object = EmptyObject(8, 8);
    // Two floors of 2 x 2: floor 10 on top of floor 11.
    Draw(*object, 0, 0, 10, "1./.2");
    Draw(*object, 0, 0, 11, "34/56");
    const CellBlock block = CopyCells(*object, {0, 0, 1, 1, 10, 11});
    EXPECT_EQ(block.columns, 2);
    EXPECT_EQ(block.floors, 2);
    EXPECT_EQ(block.At(1, 1, 0), 2);
    EXPECT_EQ(block.At(0, 1, 1), 5);

    struct Case {
        const char* name;
        int x, y, bottom;
        int leftOut;
    } cases[] = {
        {"inside", 3, 3, 20, 0},
        {"one column out", 7, 3, 20, 3},          // x 8 is outside: 2, 4, 6
        {"one row out", 3, 7, 20, 3},             // y 8: 2, 5, 6
        {"one floor above the top", 3, 3, 0, 2},  // block floor 0 lands on -1
    };
    for (const Case& c : cases) {
        auto target = RandomObject(8, 8, 3);
        const auto before = std::make_unique<ObjectModel>(*target);
        EXPECT_EQ(PasteCells(*target, block, c.x, c.y, c.bottom, {8, 8}), c.leftOut) << c.name;
        for (int f = 0; f < 2; ++f)
            for (int j = 0; j < 2; ++j)
                for (int i = 0; i < 2; ++i) {
                    const int tx = c.x + i, ty = c.y + j, tf = c.bottom - 1 + f;
                    if (tx >= 8 || ty >= 8 || tf < 0) continue;
                    const int want = block.At(i, j, f) != 0 ? block.At(i, j, f) : before->cells[tx][ty][tf];
                    EXPECT_EQ(target->cells[tx][ty][tf], want) << c.name << " " << i << j << f;
                }
        EXPECT_TRUE(SameOutside(*before, *target, {c.x, c.y, c.x + 1, c.y + 1, c.bottom - 1, c.bottom})) << c.name;
        // Left out means left out: the stored-only column and row stay.
        for (int k = 0; k <= 8; ++k)
            for (int f = 0; f < FLOOR_COUNT; ++f) {
                EXPECT_EQ(target->cells[8][k][f], before->cells[8][k][f]) << c.name;
                EXPECT_EQ(target->cells[k][8][f], before->cells[k][8][f]) << c.name;
            }
    }
}

TEST(BoxTransforms, PoursOverFourConnectedCellsOfOneValueInsideTheBox) {
    struct Case {
        const char* name;
        CellBox box;
        int x, y;
        const char* after;
    } cases[] = {
        // Diagonal neighbours are not connected; the 1s right of the 2s are
        // reached round the bottom.
        {"whole floor", {0, 0, 4, 3, 6, 6}, 0, 0, "99299/92.29/99999/22222"},
        {"the empty cells", {0, 0, 4, 3, 6, 6}, 2, 1, "11211/12921/11111/22222"},
        {"inside a box", {0, 0, 2, 3, 6, 6}, 0, 0, "99211/92.21/99911/22222"},
        {"start outside the box", {3, 0, 4, 3, 6, 6}, 0, 0, "11211/12.21/11111/22222"},
        {"same value", {0, 0, 4, 3, 6, 6}, 3, 3, "11211/12.21/11111/99999"},
    };
    for (const Case& c : cases) {
        auto object = EmptyObject(8, 8);
        Draw(*object, 0, 0, 6, "11211/12.21/11111/22222");
        Draw(*object, 0, 0, 5, "11111");  // another floor, never reached
        PourCells(*object, c.box, c.x, c.y, 6, 9);
        EXPECT_EQ(Read(*object, 0, 0, 4, 3, 6), c.after) << c.name;
        EXPECT_EQ(Read(*object, 0, 0, 4, 0, 5), "11111") << c.name;
    }
}

TEST(BoxTransforms, MirrorsFlipsAndRecoloursOnlyTheBox) {
    auto object = RandomObject(12, 10, 11);
    const auto before = std::make_unique<ObjectModel>(*object);
    const CellBox box = {2, 3, 6, 8, 4, 9};
    MirrorColumns(*object, box);
    EXPECT_TRUE(SameOutside(*before, *object, box));
    EXPECT_EQ(object->cells[2][3][4], before->cells[6][3][4]);
    EXPECT_EQ(object->cells[4][5][7], before->cells[4][5][7]);  // the middle column stays
    MirrorColumns(*object, box);
    EXPECT_TRUE(SameCells(*before, *object));

    MirrorRows(*object, box);
    EXPECT_EQ(object->cells[5][3][6], before->cells[5][8][6]);
    EXPECT_TRUE(SameOutside(*before, *object, box));
    MirrorRows(*object, box);
    FlipFloors(*object, box);
    EXPECT_EQ(object->cells[5][4][4], before->cells[5][4][9]);
    EXPECT_TRUE(SameOutside(*before, *object, box));
    FlipFloors(*object, box);
    EXPECT_TRUE(SameCells(*before, *object));

    const int from = before->cells[3][4][5];
    RecolourCells(*object, box, from, 0);
    for (int x = 0; x < CELL_STORE; ++x)
        for (int y = 0; y < CELL_STORE; ++y)
            for (int f = 0; f < FLOOR_COUNT; ++f) {
                const bool changed = box.Contains(x, y, f) && before->cells[x][y][f] == from;
                EXPECT_EQ(object->cells[x][y][f], changed ? 0 : before->cells[x][y][f]);
            }
}

TEST(ObjectTransforms, ATurnSwapsTheBaseAndKeepsTheStoredColumnAndRow) {
    auto object = EmptyObject(3, 2);
    Draw(*object, 0, 0, 27, "123/456");
    object->cells[3][0][27] = 7;  // the stored-only column, row 0
    object->cells[0][2][27] = 8;  // the stored-only row, column 0
    object->cells[3][2][27] = 9;  // their corner
    ASSERT_TRUE(TurnObject(*object, Turn::CLOCKWISE));
    EXPECT_EQ(object->baseX, 2);
    EXPECT_EQ(object->baseY, 3);
    EXPECT_EQ(Read(*object, 0, 0, 2, 3, 27), "417/52./63./8.9");

    // The stored-only row of 3 has no place for a cell at column 2 once the
    // base is 2 wide: refused, nothing changes.
    auto refused = EmptyObject(3, 2);
    refused->cells[2][2][0] = 5;
    const auto before = std::make_unique<ObjectModel>(*refused);
    EXPECT_FALSE(TurnObject(*refused, Turn::COUNTER_CLOCKWISE));
    EXPECT_TRUE(SameCells(*before, *refused));
    EXPECT_EQ(refused->baseX, 3);
}

TEST(ObjectTransforms, ShiftsUpByHeightsAndRefusesToLoseACell) {
    auto object = EmptyObject(8, 8);
    object->cells[2][3][27] = 4;
    ASSERT_TRUE(ShiftObject(*object, 1, -1, 2));
    EXPECT_EQ(object->cells[3][2][25], 4);
    EXPECT_EQ(object->cells[2][3][27], 0);
    const auto before = std::make_unique<ObjectModel>(*object);
    for (const auto& [dx, dy, dz] :
         {std::array<int, 3>{5, 0, 0}, {0, -3, 0}, {0, 0, 26}, {0, 0, -3}, {1000000000, 0, 0}, {0, 0, -2000000000}}) {
        EXPECT_FALSE(ShiftObject(*object, dx, dy, dz)) << dx << " " << dy << " " << dz;
        EXPECT_TRUE(SameCells(*before, *object));
    }
    EXPECT_TRUE(ShiftObject(*object, 4, -2, 25));
    EXPECT_EQ(object->cells[7][0][0], 4);
    // An empty object moves anywhere.
    auto empty = EmptyObject(8, 8);
    EXPECT_TRUE(ShiftObject(*empty, 1000000000, 0, 0));
}
