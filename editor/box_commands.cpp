// box_commands.cpp -- the selection commands: each edits a copy of the object
// with the box edits of model/, then writes what differs into the object
// through the undo history and redraws it.
#include "editor/box_commands.h"

#include <cstdint>

#include "editor/edit_history.h"
#include "editor/editing_screen.h"
#include "editor/pointer_areas.h"
#include "editor/selection.h"
#include "editor/selection_overlay.h"
#include "model/editor_state.h"
#include "platform/mouse.h"
#include "ui/input_wait.h"
#include "ui/prompt_line.h"
#include "ui/screen_layout.h"
#include "ui/text_renderer.h"

namespace {

// The copy a command edits; kept here, not on the stack, as it is the size
// of the whole cell store.
ObjectModel edited;

bool clipboardFull = false;
CellBlock clipboard;

CellLimits BaseLimits() { return {objectModel.baseX, objectModel.baseY}; }

// Writes every cell the copy changed into the object (the open edit takes
// each change) and redraws them: the floor-view box of a cell on the floor
// shown or below it, whose shade it may cast, and the rows of its floor.
void TakeEdited() {
    const int shown = editorState.floorViewFloor;
    uint32_t floors = 0;
    for (int x = 0; x < objectModel.baseX; ++x)
        for (int y = 0; y < objectModel.baseY; ++y) {
            bool seen = false;
            for (int f = 0; f < FLOOR_COUNT; ++f) {
                if (edited.cells[x][y][f] == objectModel.cells[x][y][f]) continue;
                WriteEditedCell(x, y, f, edited.cells[x][y][f]);
                floors |= uint32_t{1} << f;
                seen = seen || f >= shown;
            }
            if (seen) FillFloorCell(x, y, FloorViewColour(x, y, shown));
        }
    for (int f = 0; f < FLOOR_COUNT; ++f) {
        if ((floors & (uint32_t{1} << f)) == 0) continue;
        DrawFrontRow(f);
        DrawSideRow(f);
    }
}

// A refusal: a yellow line until a key or a click, which is used up.
void Refuse(const std::string& what) {
    ClearPromptLine();
    PrintText(PROMPT_X, PROMPT_Y, MalfunctionLine(what, "!"), MESSAGE_COLOUR);
    WaitKeyOrClick();
    ClearPromptLine();
    ConsumeButtons();
}

// The cell under the pointer on the floor view (by the test space uses).
bool PointerCell(int& x, int& y) {
    if (!InFloorViewInclusive(PointerColumn(), mouseState.y)) return false;
    x = PointerCellX(PointerColumn());
    y = PointerCellY(mouseState.y);
    return true;
}

std::string SizeText(const CellBlock& block) {
    return std::to_string(block.columns) + " x " + std::to_string(block.rows) + ", " + std::to_string(block.floors) +
           (block.floors == 1 ? " floor" : " floors");
}

// Runs edit on the copy of the object and takes what it changed.
template <typename Edit>
void EditBox(Edit edit) {
    CellBox box;
    if (!CommandBox(box)) return;
    edited = objectModel;
    edit(box);
    TakeEdited();
}

// A turn or a move of the box. With a selection the box itself must stay
// in the base, and then moves with its content; without one the whole base
// moves, and only its filled cells must stay.
template <typename Relocate>
void RelocateBox(const CellBox& target, const char* refusal, Relocate relocate) {
    CellBox box;
    if (!CommandBox(box)) return;
    const bool selected = HasSelection();
    const CellLimits limits = BaseLimits();
    if (selected && !(limits.Contain(target.x0, target.y0, box.top) && limits.Contain(target.x1, target.y1, box.top)))
        return Refuse(refusal);
    edited = objectModel;
    if (!relocate(box, limits)) return Refuse(refusal);
    TakeEdited();
    if (selected) SelectBox(target);
}

}  // namespace

void CopyCommand() {
    CellBox box;
    if (!CommandBox(box)) return;
    clipboard = CopyCells(objectModel, box);
    clipboardFull = true;
    NoteOnPromptLine("copied " + SizeText(clipboard));
}

void CutCommand() {
    CellBox box;
    if (!CommandBox(box)) return;
    CopyCommand();
    EmptyCommand();
    NoteOnPromptLine("cut " + SizeText(clipboard));
}

void PasteCommand() {
    int x = 0, y = 0;
    if (!clipboardFull || !PointerCell(x, y)) return;
    edited = objectModel;
    const int leftOut = PasteCells(edited, clipboard, x, y, editorState.currentFloor, BaseLimits());
    TakeEdited();
    if (leftOut > 0)
        NoteOnPromptLine("pasted, " + std::to_string(leftOut) + (leftOut == 1 ? " cell" : " cells") + " left out");
}

void EmptyCommand() {
    EditBox([](const CellBox& box) { FillCells(edited, box, 0); });
}

void FillCommand() {
    EditBox([](const CellBox& box) { FillCells(edited, box, editorState.currentColour); });
}

void PourCommand() {
    int x = 0, y = 0;
    if (!PointerCell(x, y)) return;
    EditBox([x, y](const CellBox& box) {
        PourCells(edited, box, x, y, editorState.currentFloor, editorState.currentColour);
    });
}

void RecolourCommand() {
    int x = 0, y = 0;
    if (!PointerCell(x, y)) return;
    const int from = objectModel.cells[x][y][editorState.currentFloor];
    if (from == 0) return;  // an empty cell has no colour to change
    EditBox([from](const CellBox& box) { RecolourCells(edited, box, from, editorState.currentColour); });
}

void MirrorColumnsCommand() {
    EditBox([](const CellBox& box) { MirrorColumns(edited, box); });
}

void MirrorRowsCommand() {
    EditBox([](const CellBox& box) { MirrorRows(edited, box); });
}

void FlipFloorsCommand() {
    EditBox([](const CellBox& box) { FlipFloors(edited, box); });
}

void TurnCommand(Turn turn) {
    CellBox box;
    if (!CommandBox(box)) return;
    RelocateBox(TurnedBox(box), "no room in the base to turn", [turn](const CellBox& from, const CellLimits& limits) {
        return TurnCells(edited, from, turn, limits);
    });
}

void MoveCommand(int dx, int dy) {
    CellBox box;
    if (!CommandBox(box)) return;
    RelocateBox(
        MovedBox(box, dx, dy, 0), "no room in the base to move",
        [dx, dy](const CellBox& from, const CellLimits& limits) { return MoveCells(edited, from, dx, dy, 0, limits); });
}

std::string ClipboardJson() {
    if (!clipboardFull) return "null";
    return "{\"columns\":" + std::to_string(clipboard.columns) + ",\"rows\":" + std::to_string(clipboard.rows) +
           ",\"floors\":" + std::to_string(clipboard.floors) + "}";
}
