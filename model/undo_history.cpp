// undo_history.cpp -- gathering, keeping, undoing and redoing the steps of an object.
#include "model/undo_history.h"

#include <algorithm>
#include <new>
#include <utility>

namespace {

// The open edit is merged in place when it reaches this many changes, so a
// long drag that paints the same cells over and over stays bounded.
constexpr size_t OPEN_MERGE_AT = 2 * CELL_INDEX_COUNT;

// Each cell once, from its first value to its last, in CellIndex order;
// cells that ended as they began are dropped. The changes are in the order
// they were made, which a stable sort keeps for each cell.
void MergeChanges(std::vector<CellChange>& changes) {
    std::stable_sort(changes.begin(), changes.end(),
                     [](const CellChange& a, const CellChange& b) { return a.cell < b.cell; });
    size_t kept = 0;
    for (size_t i = 0; i < changes.size();) {
        CellChange merged = changes[i];
        size_t j = i + 1;
        for (; j < changes.size() && changes[j].cell == merged.cell; ++j) merged.after = changes[j].after;
        if (merged.before != merged.after) changes[kept++] = merged;
        i = j;
    }
    changes.resize(kept);
}

// Keeps the newest steps within the limits; the step just added always stays.
void TrimOldest(UndoHistory& history) {
    while (history.steps.size() > 1 &&
           (history.steps.size() > UNDO_STEP_LIMIT || history.cellsHeld > UNDO_CELL_LIMIT)) {
        history.cellsHeld -= history.steps.front().cells.size();
        history.steps.pop_front();
        --history.undoable;
        // Positions count from the oldest kept step; one before it is gone.
        if (history.cleanAt == 0)
            history.cleanKept = false;
        else
            --history.cleanAt;
    }
}

void DropRedoSteps(UndoHistory& history) {
    // A clean point among the dropped steps can never be reached again; the
    // new step would take its position.
    if (history.cleanAt > history.undoable) history.cleanKept = false;
    while (history.steps.size() > history.undoable) {
        history.cellsHeld -= history.steps.back().cells.size();
        history.steps.pop_back();
    }
}

// Adds a finished step as the newest; the redo steps go first, the oldest
// steps last when the limits are passed.
RecordResult Keep(UndoHistory& history, UndoStep&& step) {
    DropRedoSteps(history);
    try {
        history.steps.push_back(std::move(step));
    } catch (const std::bad_alloc&) {
        ClearHistory(history);
        return RecordResult::OUT_OF_MEMORY;
    }
    ++history.undoable;
    history.cellsHeld += history.steps.back().cells.size();
    TrimOldest(history);
    return RecordResult::RECORDED;
}

// The changes that turn one whole cell store into another.
std::vector<CellChange> StoreChanges(const ObjectModel& before, const ObjectModel& after) {
    std::vector<CellChange> changes;
    size_t count = 0;
    for (int x = 0; x < CELL_STORE; ++x)
        for (int y = 0; y < CELL_STORE; ++y)
            for (int f = 0; f < FLOOR_COUNT; ++f) count += before.cells[x][y][f] != after.cells[x][y][f];
    changes.reserve(count);
    for (int x = 0; x < CELL_STORE; ++x)
        for (int y = 0; y < CELL_STORE; ++y)
            for (int f = 0; f < FLOOR_COUNT; ++f)
                if (before.cells[x][y][f] != after.cells[x][y][f])
                    changes.push_back({CellIndex(x, y, f), before.cells[x][y][f], after.cells[x][y][f]});
    return changes;
}

bool SameFrame(const ObjectFrame& a, const ObjectFrame& b) {
    return a.baseX == b.baseX && a.baseY == b.baseY && a.objectPresent == b.objectPresent &&
           a.file.name == b.file.name && a.file.owned == b.file.owned;
}

ObjectFrame FrameOf(const ObjectModel& object, const ObjectFile& file) {
    return ObjectFrame{object.baseX, object.baseY, object.objectPresent, file};
}

void PutFrame(const ObjectFrame& frame, ObjectModel& object, ObjectFile& file) {
    object.baseX = frame.baseX;
    object.baseY = frame.baseY;
    object.objectPresent = frame.objectPresent;
    file = frame.file;
}

// Puts one end of a step into the object: its cells, and where the step has
// them, its colours and frame.
void Apply(const UndoStep& step, bool forward, ObjectModel& object, ObjectColours& colours, ObjectFile& file) {
    for (const CellChange& change : step.cells)
        object.cells[CellIndexX(change.cell)][CellIndexY(change.cell)][CellIndexFloor(change.cell)] =
            forward ? change.after : change.before;
    if (step.ends == nullptr) return;
    colours = forward ? step.ends->coloursAfter : step.ends->coloursBefore;
    if (step.kind == StepKind::SETUP || step.kind == StepKind::LOAD)
        PutFrame(forward ? step.ends->frameAfter : step.ends->frameBefore, object, file);
}

}  // namespace

bool NoteCellChange(UndoHistory& history, int x, int y, int floor, int before, int after) {
    if (before == after || history.openLost) return true;
    try {
        if (history.open.size() >= OPEN_MERGE_AT) MergeChanges(history.open);
        history.open.push_back({CellIndex(x, y, floor), static_cast<int16_t>(before), static_cast<int16_t>(after)});
    } catch (const std::bad_alloc&) {
        // The steps before no longer lead back from what the object will be
        // once this edit ends, so they go too.
        ClearHistory(history);
        history.openLost = true;
        return false;
    }
    return true;
}

bool EditOpen(const UndoHistory& history) { return !history.open.empty(); }

RecordResult CloseEdit(UndoHistory& history) {
    // The main loop ends the open edit on every idle poll: that must cost nothing.
    if (history.open.empty() && !history.openLost) return RecordResult::NOTHING_CHANGED;
    const bool lost = history.openLost;
    history.openLost = false;
    if (lost) {
        std::vector<CellChange>().swap(history.open);
        return RecordResult::OUT_OF_MEMORY;
    }
    MergeChanges(history.open);
    if (history.open.empty()) return RecordResult::NOTHING_CHANGED;
    UndoStep step;
    step.kind = StepKind::EDIT;
    try {
        // A drag leaves room for more; the kept step holds only its changes.
        step.cells.assign(history.open.begin(), history.open.end());
    } catch (const std::bad_alloc&) {
        ClearHistory(history);
        return RecordResult::OUT_OF_MEMORY;
    }
    history.open.clear();
    return Keep(history, std::move(step));
}

RecordResult RecordPaletteStep(UndoHistory& history, const ObjectColours& before, const ObjectColours& after) {
    const RecordResult closed = CloseEdit(history);
    if (closed == RecordResult::OUT_OF_MEMORY) return closed;
    if (before == after) return RecordResult::NOTHING_CHANGED;
    UndoStep step;
    step.kind = StepKind::PALETTE;
    try {
        step.ends = std::make_unique<StepEnds>();
    } catch (const std::bad_alloc&) {
        ClearHistory(history);
        return RecordResult::OUT_OF_MEMORY;
    }
    step.ends->coloursBefore = before;
    step.ends->coloursAfter = after;
    return Keep(history, std::move(step));
}

RecordResult RecordObjectStep(UndoHistory& history, StepKind kind, const ObjectModel& objectBefore,
                              const ObjectColours& coloursBefore, const ObjectFile& fileBefore,
                              const ObjectModel& objectAfter, const ObjectColours& coloursAfter,
                              const ObjectFile& fileAfter) {
    const RecordResult closed = CloseEdit(history);
    if (closed == RecordResult::OUT_OF_MEMORY) return closed;
    UndoStep step;
    step.kind = kind;
    try {
        step.cells = StoreChanges(objectBefore, objectAfter);
        step.ends = std::make_unique<StepEnds>(
            StepEnds{coloursBefore, coloursAfter, FrameOf(objectBefore, fileBefore), FrameOf(objectAfter, fileAfter)});
    } catch (const std::bad_alloc&) {
        ClearHistory(history);
        return RecordResult::OUT_OF_MEMORY;
    }
    if (step.cells.empty() && coloursBefore == coloursAfter && SameFrame(step.ends->frameBefore, step.ends->frameAfter))
        return RecordResult::NOTHING_CHANGED;
    return Keep(history, std::move(step));
}

const UndoStep* Undo(UndoHistory& history, ObjectModel& object, ObjectColours& colours, ObjectFile& file) {
    if (CloseEdit(history) == RecordResult::OUT_OF_MEMORY || history.undoable == 0) return nullptr;
    const UndoStep& step = history.steps[--history.undoable];
    Apply(step, false, object, colours, file);
    return &step;
}

const UndoStep* Redo(UndoHistory& history, ObjectModel& object, ObjectColours& colours, ObjectFile& file) {
    if (CloseEdit(history) == RecordResult::OUT_OF_MEMORY || history.undoable == history.steps.size()) return nullptr;
    // Ending an open edit has just dropped the redo steps, as any new step does.
    const UndoStep& step = history.steps[history.undoable++];
    Apply(step, true, object, colours, file);
    return &step;
}

size_t UndoSteps(const UndoHistory& history) { return history.undoable; }
size_t RedoSteps(const UndoHistory& history) { return history.steps.size() - history.undoable; }

void MarkClean(UndoHistory& history, const std::string& fileName) {
    // Should the open edit find no memory to become a step, the history is
    // dropped, and the object as it is stands at the start of the empty one.
    CloseEdit(history);
    try {
        history.cleanName = fileName;
    } catch (const std::bad_alloc&) {
        // Without its name the point could not be told again: no undo or
        // redo finds its way back to it.
        history.cleanKept = false;
        return;
    }
    history.cleanAt = history.undoable;
    history.cleanKept = true;
}

bool AtCleanPoint(const UndoHistory& history, const std::string& fileName) {
    return history.cleanKept && history.cleanAt == history.undoable && !EditOpen(history) && !history.openLost &&
           history.cleanName == fileName;
}

// Clearing alone keeps the containers' blocks. This runs when memory has run
// out, too, so nothing here may need any: an empty vector holds no block,
// and the deque's shrink gives up quietly when it finds no memory.
void ClearHistory(UndoHistory& history) {
    history.steps.clear();
    history.steps.shrink_to_fit();
    std::vector<CellChange>().swap(history.open);
    history.undoable = 0;
    history.cellsHeld = 0;
    history.openLost = false;
    history.cleanKept = false;
}
