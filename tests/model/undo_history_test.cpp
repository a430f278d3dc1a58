// undo_history_test.cpp -- the undo history as plain data: what one step
// keeps, what undo and redo put back, the limits, and a history that runs
// out of memory.
#include "model/undo_history.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

// Allocations fail while this is set, so the history's answer to running out
// of memory can be seen.
bool failAllocations = false;

struct FailingAllocations {
    FailingAllocations() { failAllocations = true; }
    ~FailingAllocations() { failAllocations = false; }
};

// An object of the base b whose stored extent holds `value` everywhere.
std::unique_ptr<ObjectModel> FilledObject(int b, int16_t value) {
    auto object = std::make_unique<ObjectModel>();
    *object = {};
    object->baseX = object->baseY = static_cast<int16_t>(b);
    object->objectPresent = 1;
    for (int x = 0; x <= b; ++x)
        for (int y = 0; y <= b; ++y)
            for (int f = 0; f < FLOOR_COUNT; ++f) object->cells[x][y][f] = value;
    return object;
}

ObjectColours Colours(uint8_t shift) {
    ObjectColours colours;
    for (int c = 0; c <= COLOUR_COUNT; ++c)
        colours[c] = Colour{static_cast<uint8_t>(c + shift), static_cast<uint8_t>(2 * c), static_cast<uint8_t>(63 - c)};
    return colours;
}

// Kept out of line: inlined into a caller, its free() of a block that came
// from operator new is what GCC's -Wmismatched-new-delete warns of, not
// knowing that the replaced operators below pair them.
[[gnu::noinline]] void FreeBlock(void* block) noexcept { std::free(block); }

}  // namespace

// Every form of new and delete goes through these, so that blocks of any form
// meet the same allocator (the sanitizer checks that they do).
void* operator new(std::size_t size) {
    if (!failAllocations)
        if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return failAllocations ? nullptr : std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* block) noexcept { FreeBlock(block); }
void operator delete[](void* block) noexcept { FreeBlock(block); }
void operator delete(void* block, std::size_t) noexcept { FreeBlock(block); }
void operator delete[](void* block, std::size_t) noexcept { FreeBlock(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { FreeBlock(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { FreeBlock(block); }

// What an edit's writes make of a step: each cell once from its first value
// to its last, nothing for cells that ended as they began.
TEST(UndoHistory, AnEditKeepsEachChangedCellOnce) {
    struct Write {
        int x, y, floor, before, after;
    };
    struct Case {
        const char* name;
        std::vector<Write> writes;
        std::vector<CellChange> kept;
    } cases[] = {
        {"one cell", {{1, 2, 27, 0, 5}}, {{CellIndex(1, 2, 27), 0, 5}}},
        {"a range", {{3, 3, 20, 0, 7}, {3, 3, 21, 4, 7}}, {{CellIndex(3, 3, 20), 0, 7}, {CellIndex(3, 3, 21), 4, 7}}},
        {"written twice", {{2, 2, 10, 0, 5}, {2, 2, 10, 5, 9}}, {{CellIndex(2, 2, 10), 0, 9}}},
        {"back as it was", {{2, 2, 10, 3, 5}, {2, 2, 10, 5, 3}}, {}},
        {"the same value", {{0, 0, 0, 4, 4}}, {}},
        {"no writes", {}, {}},
    };
    for (const Case& c : cases) {
        UndoHistory history;
        for (const Write& w : c.writes) EXPECT_TRUE(NoteCellChange(history, w.x, w.y, w.floor, w.before, w.after));
        EXPECT_EQ(CloseEdit(history), c.kept.empty() ? RecordResult::NOTHING_CHANGED : RecordResult::RECORDED)
            << c.name;
        ASSERT_EQ(UndoSteps(history), c.kept.empty() ? 0u : 1u) << c.name;
        if (c.kept.empty()) continue;
        const std::vector<CellChange>& cells = history.steps.front().cells;
        ASSERT_EQ(cells.size(), c.kept.size()) << c.name;
        for (size_t i = 0; i < cells.size(); ++i) {
            EXPECT_EQ(cells[i].cell, c.kept[i].cell) << c.name;
            EXPECT_EQ(cells[i].before, c.kept[i].before) << c.name;
            EXPECT_EQ(cells[i].after, c.kept[i].after) << c.name;
        }
    }
}

TEST(UndoHistory, CellIndexReachesEveryCellOfTheStore) {
    EXPECT_EQ(CellIndex(CELL_STORE - 1, CELL_STORE - 1, FLOOR_COUNT - 1), CELL_INDEX_COUNT - 1);
    struct Place {
        int x, y, floor;
    } places[] = {{0, 0, 0}, {32, 0, 5}, {7, 32, 27}, {32, 32, 27}};
    for (const Place& p : places) {
        const uint16_t cell = CellIndex(p.x, p.y, p.floor);
        EXPECT_EQ(CellIndexX(cell), p.x);
        EXPECT_EQ(CellIndexY(cell), p.y);
        EXPECT_EQ(CellIndexFloor(cell), p.floor);
    }
}

// A replaced object comes back whole: base, presence, every cell of the
// store, its colours and its file; redo brings the new one again.
TEST(UndoHistory, AnObjectStepPutsBackTheWholeObject) {
    const auto before = FilledObject(32, 3);
    auto after = FilledObject(9, 0);
    after->cells[4][4][27] = 12;
    UndoHistory history;
    const ObjectFile oldFile{"\\DATA\\OLD.3MP", true}, newFile{"\\DATA\\NEW.3MP", true};
    ASSERT_EQ(RecordObjectStep(history, StepKind::LOAD, *before, Colours(0), oldFile, *after, Colours(9), newFile),
              RecordResult::RECORDED);

    auto object = std::make_unique<ObjectModel>(*after);
    ObjectColours colours = Colours(9);
    ObjectFile file = newFile;
    const UndoStep* undone = Undo(history, *object, colours, file);
    ASSERT_NE(undone, nullptr);
    EXPECT_EQ(undone->kind, StepKind::LOAD);
    EXPECT_EQ(std::memcmp(object.get(), before.get(), sizeof(ObjectModel)), 0);
    EXPECT_EQ(colours, Colours(0));
    EXPECT_EQ(file.name, "\\DATA\\OLD.3MP");
    EXPECT_EQ(Undo(history, *object, colours, file), nullptr);

    ASSERT_NE(Redo(history, *object, colours, file), nullptr);
    EXPECT_EQ(std::memcmp(object.get(), after.get(), sizeof(ObjectModel)), 0);
    EXPECT_EQ(colours, Colours(9));
    EXPECT_EQ(file.name, "\\DATA\\NEW.3MP");
    EXPECT_EQ(Redo(history, *object, colours, file), nullptr);

    // The same object, colours and file again: nothing to keep.
    EXPECT_EQ(RecordObjectStep(history, StepKind::SETUP, *after, Colours(9), file, *after, Colours(9), file),
              RecordResult::NOTHING_CHANGED);
    EXPECT_EQ(UndoSteps(history), 1u);
}

// A Setup keeps the name on offer but ends the object's claim to that file;
// undone, the loaded object is its file's again, and redone it is not. That
// is a change of its own, kept even when cells, colours and name stay.
TEST(UndoHistory, AnObjectStepPutsBackWhetherTheObjectOwnsItsFile) {
    const auto empty = FilledObject(8, 0), loadedObject = FilledObject(12, 5);
    struct Case {
        const char* what;
        const ObjectModel& before;
    } cases[] = {{"a new object over a loaded one", *loadedObject}, {"the same empty object anew", *empty}};
    for (const Case& c : cases) {
        UndoHistory history;
        const ObjectFile loaded{"\\DATA\\CAR.3MP", true}, setUp{"\\DATA\\CAR.3MP", false};
        ASSERT_EQ(RecordObjectStep(history, StepKind::SETUP, c.before, Colours(3), loaded, *empty, Colours(3), setUp),
                  RecordResult::RECORDED)
            << c.what;
        auto object = std::make_unique<ObjectModel>(*empty);
        ObjectColours colours = Colours(3);
        ObjectFile file = setUp;
        ASSERT_NE(Undo(history, *object, colours, file), nullptr) << c.what;
        EXPECT_EQ(file.name, loaded.name) << c.what;
        EXPECT_TRUE(file.owned) << c.what;
        ASSERT_NE(Redo(history, *object, colours, file), nullptr) << c.what;
        EXPECT_EQ(file.name, loaded.name) << c.what;
        EXPECT_FALSE(file.owned) << c.what;
    }
}

// Ending the open edit comes first: an undo undoes the edit still open, and
// a new step drops what could have been redone.
TEST(UndoHistory, UndoEndsTheOpenEditAndNewStepsDropRedo) {
    UndoHistory history;
    auto object = std::make_unique<ObjectModel>();
    *object = {};
    ObjectColours colours = Colours(0);
    ObjectFile file;
    for (int k = 0; k < 3; ++k) {
        object->cells[k][0][27] = 1;
        NoteCellChange(history, k, 0, 27, 0, 1);
        CloseEdit(history);
    }
    object->cells[5][5][27] = 2;
    NoteCellChange(history, 5, 5, 27, 0, 2);
    ASSERT_NE(Undo(history, *object, colours, file), nullptr);
    EXPECT_EQ(object->cells[5][5][27], 0);
    EXPECT_EQ(UndoSteps(history), 3u);
    EXPECT_EQ(RedoSteps(history), 1u);

    Undo(history, *object, colours, file);
    EXPECT_EQ(RecordPaletteStep(history, Colours(0), Colours(1)), RecordResult::RECORDED);
    EXPECT_EQ(UndoSteps(history), 3u);
    EXPECT_EQ(RedoSteps(history), 0u);
    EXPECT_EQ(RecordPaletteStep(history, Colours(1), Colours(1)), RecordResult::NOTHING_CHANGED);
}

// The newest thousand steps stay; and fewer, when they hold more changed
// cells than the limit, the newest step always.
TEST(UndoHistory, KeepsTheNewestStepsWithinItsLimits) {
    UndoHistory history;
    for (int k = 0; k < 1500; ++k) {
        NoteCellChange(history, k % 30, 0, 27, k % 2, 1 - k % 2);
        CloseEdit(history);
    }
    EXPECT_EQ(UndoSteps(history), UNDO_STEP_LIMIT);
    EXPECT_EQ(history.steps.front().cells.front().cell, CellIndex(500 % 30, 0, 27));

    // Whole stores of 30,492 cells: 137 of them fit the limit, 138 not.
    const auto ones = FilledObject(32, 1), twos = FilledObject(32, 2);
    for (int k = 0; k < 200; ++k)
        RecordObjectStep(history, StepKind::SETUP, k % 2 ? *twos : *ones, Colours(0), {}, k % 2 ? *ones : *twos,
                         Colours(0), {});
    EXPECT_EQ(UndoSteps(history), UNDO_CELL_LIMIT / CELL_INDEX_COUNT);
    EXPECT_LE(history.cellsHeld, UNDO_CELL_LIMIT);
    EXPECT_EQ(history.steps.back().cells.size(), static_cast<size_t>(CELL_INDEX_COUNT));
}

// No memory for a step: the history goes, as it no longer leads back from
// the object, and says so; the next edit is kept as usual.
TEST(UndoHistory, RunningOutOfMemoryDropsTheHistory) {
    UndoHistory history;
    for (int k = 0; k < 5; ++k) {
        NoteCellChange(history, k, 0, 27, 0, 1);
        CloseEdit(history);
    }
    // The open edit has room for a change or two: it fails once it must grow.
    // (No assertion inside: a failing one would want memory itself.)
    int noted = 0;
    bool laterNoted = false;
    {
        const FailingAllocations failing;
        while (noted < 64 && NoteCellChange(history, noted, 9, 27, 0, 1)) ++noted;
        laterNoted = NoteCellChange(history, 9, 8, 27, 0, 1);  // the rest of the edit is not noted
    }
    EXPECT_LT(noted, 64);
    EXPECT_TRUE(laterNoted);
    EXPECT_FALSE(EditOpen(history));
    EXPECT_EQ(UndoSteps(history), 0u);
    EXPECT_EQ(CloseEdit(history), RecordResult::OUT_OF_MEMORY);
    EXPECT_EQ(CloseEdit(history), RecordResult::NOTHING_CHANGED);

    NoteCellChange(history, 1, 1, 27, 0, 1);
    EXPECT_EQ(CloseEdit(history), RecordResult::RECORDED);
    const auto a = FilledObject(8, 1), b = FilledObject(8, 2);
    const ObjectFile empty;
    RecordResult object = RecordResult::RECORDED, palette = RecordResult::RECORDED;
    {
        const FailingAllocations failing;
        object = RecordObjectStep(history, StepKind::SETUP, *a, Colours(0), empty, *b, Colours(0), empty);
        palette = RecordPaletteStep(history, Colours(0), Colours(1));
    }
    EXPECT_EQ(object, RecordResult::OUT_OF_MEMORY);
    EXPECT_EQ(palette, RecordResult::OUT_OF_MEMORY);
    EXPECT_EQ(UndoSteps(history), 0u);
    EXPECT_EQ(RecordPaletteStep(history, Colours(0), Colours(1)), RecordResult::RECORDED);
}
