// undo_history.h -- the undo history of an object: each step kept as the changes it made.
//
// A step holds the cells it changed, with their values before and after,
// and, where it changed them, the colours 0..25 and the object's frame (base,
// presence, file) before and after. So a step that sets one cell costs a few
// bytes, and a step that changed nothing is never kept. Plain data and
// functions; the editor gathers its commands' changes here, and applies and
// redraws what Undo and Redo hand back (editor/edit_history.h).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "common/colour.h"
#include "model/object_model.h"

// The history keeps the newest steps: at most UNDO_STEP_LIMIT of them, and
// fewer when together they changed more than UNDO_CELL_LIMIT cells (24 MiB of
// changes). So 1,000 steps are kept whenever they average 4,194 changed cells
// or fewer; a single step is always kept whole (it changes 30,492 cells at
// most). All the history holds stays below UNDO_BYTES_BOUND (below).
constexpr size_t UNDO_STEP_LIMIT = 1000;
constexpr size_t UNDO_CELL_LIMIT = size_t{1} << 22;

// One changed cell: where it is in the store, and its values before and after.
struct CellChange {
    uint16_t cell;  // CellIndex(x, y, floor): 0..30,491
    int16_t before;
    int16_t after;
};

constexpr int CELL_INDEX_COUNT = CELL_STORE * CELL_STORE * FLOOR_COUNT;
inline uint16_t CellIndex(int x, int y, int floor) {
    return static_cast<uint16_t>((x * CELL_STORE + y) * FLOOR_COUNT + floor);
}
inline int CellIndexX(uint16_t cell) { return cell / (CELL_STORE * FLOOR_COUNT); }
inline int CellIndexY(uint16_t cell) { return cell / FLOOR_COUNT % CELL_STORE; }
inline int CellIndexFloor(uint16_t cell) { return cell % FLOOR_COUNT; }

// The colours the palette editor edits, colour c at [c]: colour number 0
// (not one of the object's colours, but editable like them) and the object's
// colours 1..25. Keeping 0 too means a session that changed only it is a step
// like any other, and its undo gives it back.
using ObjectColours = std::array<Colour, COLOUR_COUNT + 1>;

// The file the editor names with its object: the name the next save offers
// (currentFileName, in the program's path form), and whether the object is
// that file's, loaded from it or last saved to it. A Setup's new object is
// no file's, though the name stays on offer.
struct ObjectFile {
    std::string name;
    bool owned = false;
};

// What a Setup or a load replaces besides the cells and colours.
struct ObjectFrame {
    int16_t baseX = 0;
    int16_t baseY = 0;
    int16_t objectPresent = 0;
    ObjectFile file;
};

enum class StepKind : uint8_t {
    EDIT,     // cells set or emptied on the editing screen
    PALETTE,  // one palette editor session
    SETUP,    // F4: a new object
    LOAD,     // F1: an object read from a file
};

// The colours and frames at both ends of a palette, Setup or load step.
struct StepEnds {
    ObjectColours coloursBefore{};
    ObjectColours coloursAfter{};
    ObjectFrame frameBefore;
    ObjectFrame frameAfter;
};

struct UndoStep {
    StepKind kind = StepKind::EDIT;
    std::vector<CellChange> cells;   // each cell once, ordered by CellIndex
    std::unique_ptr<StepEnds> ends;  // palette, Setup and load steps only
};

// What the history holds for one object's run. Steps [0, undoable) can be
// undone, newest last; steps [undoable, end) are the ones undone since the
// last new step, and can be redone, next first.
struct UndoHistory {
    std::deque<UndoStep> steps;
    size_t undoable = 0;
    size_t cellsHeld = 0;  // CellChange entries in all kept steps
    // The edit being gathered: a click, a key, or a drag from press to release.
    std::vector<CellChange> open;
    bool openLost = false;  // a change of the open edit found no memory
    // The clean point: the object as last saved, loaded or set up is the one
    // that steps [0, cleanAt) lead to, under the file name cleanName. It is
    // gone for good (cleanKept false) once a step it needs is dropped: a redo
    // step dropped by a new step, the oldest step trimmed, the whole history
    // dropped for want of memory.
    size_t cleanAt = 0;
    bool cleanKept = true;
    std::string cleanName;
};

// An upper bound of all a history holds, in bytes, allocator overhead
// included: the kept changes (each step's block is trimmed to fit); per step
// its record, its ends and two names of up to 512 bytes, in up to four
// blocks; the deque's blocks; the clean point's name of up to 512 bytes;
// and the open edit, which is merged in place before it grows past two
// changes per cell of the store.
constexpr size_t UNDO_BYTES_PER_BLOCK = 32;  // an allocator's header and rounding, at most
constexpr size_t UNDO_BYTES_BOUND =
    UNDO_CELL_LIMIT * sizeof(CellChange) +
    UNDO_STEP_LIMIT * (sizeof(UndoStep) + sizeof(StepEnds) + 2 * 512 + 4 * UNDO_BYTES_PER_BLOCK) +
    (UNDO_STEP_LIMIT / 4 + 64) * UNDO_BYTES_PER_BLOCK + 512 + UNDO_BYTES_PER_BLOCK +
    4 * CELL_INDEX_COUNT * sizeof(CellChange);

enum class RecordResult {
    RECORDED,
    NOTHING_CHANGED,  // nothing to keep; the history is as it was
    OUT_OF_MEMORY,    // no memory for the step: the whole history was dropped
};

// Notes one cell write of the open edit (a no-op when before equals after).
// False when there was no memory for it: the history is then dropped, and
// the rest of this edit is not noted.
bool NoteCellChange(UndoHistory& history, int x, int y, int floor, int before, int after);
// True while the open edit holds changes.
bool EditOpen(const UndoHistory& history);
// Ends the open edit: its changes become one EDIT step. A cell written more
// than once counts once, from its first value to its last; cells that ended
// as they began are left out.
RecordResult CloseEdit(UndoHistory& history);

// Records a palette session: the colours 0..25 when it opened and when it closed.
RecordResult RecordPaletteStep(UndoHistory& history, const ObjectColours& before, const ObjectColours& after);
// Records a Setup or a load (kind SETUP or LOAD): the objects and colours
// before and after, compared over the whole cell store, and the files. A
// step that changed only whether the object is its file's is kept too.
RecordResult RecordObjectStep(UndoHistory& history, StepKind kind, const ObjectModel& objectBefore,
                              const ObjectColours& coloursBefore, const ObjectFile& fileBefore,
                              const ObjectModel& objectAfter, const ObjectColours& coloursAfter,
                              const ObjectFile& fileAfter);

// Every recording first ends the open edit, and drops the steps that could
// be redone. Undo and Redo end the open edit too; then they apply the step
// to the object, the colours and the file (its name, and whether the object
// is its file's), and hand it back for the caller to redraw (valid until the
// history next changes), or return nullptr when there is nothing to undo or
// redo.
const UndoStep* Undo(UndoHistory& history, ObjectModel& object, ObjectColours& colours, ObjectFile& file);
const UndoStep* Redo(UndoHistory& history, ObjectModel& object, ObjectColours& colours, ObjectFile& file);

size_t UndoSteps(const UndoHistory& history);
size_t RedoSteps(const UndoHistory& history);

// Makes the object as it is now, named fileName, the clean point: after a
// save, a load or a Setup (its step recorded first). Ends the open edit
// first, so the point stands after what it changed.
void MarkClean(UndoHistory& history, const std::string& fileName);
// True when the object is the one of the clean point: the history stands
// where it was marked, no edit is open, and the file name is the one it was
// saved or loaded under. An undo or redo back to that point makes this true
// again; a step, undo or redo away from it false.
bool AtCleanPoint(const UndoHistory& history, const std::string& fileName);

// Drops every step and the open edit, and gives their memory back. The clean
// point goes with them.
void ClearHistory(UndoHistory& history);
