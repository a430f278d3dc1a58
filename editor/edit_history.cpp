// edit_history.cpp -- recording the commands' steps, and Ctrl+Z / Ctrl+Y with their redraws.
#include "editor/edit_history.h"

#include <cstdint>

#include "dialogs/save_dialog.h"
#include "editor/base_setup.h"
#include "editor/editing_screen.h"
#include "editor/object_title.h"
#include "editor/selection.h"
#include "model/editor_state.h"
#include "palette/palette_editor.h"
#include "platform/colours.h"
#include "platform/mouse.h"
#include "ui/input_wait.h"
#include "ui/prompt_line.h"
#include "ui/screen_layout.h"
#include "ui/text_renderer.h"

namespace {

// The buttons down when the open edit took its last cell; 0 for a key.
int editButtons = 0;

// The object as a Setup or a load found it. Kept here, not on the stack:
// it is the size of the whole cell store.
ObjectModel objectBefore;

ObjectColours DisplayedColours() {
    ObjectColours colours;
    for (int c = 0; c <= COLOUR_COUNT; ++c) colours[c] = ReadColourEntry(COLOUR_ENTRY_BASE + c);
    return colours;
}

void ShowColours(const ObjectColours& colours) {
    for (int c = 0; c <= COLOUR_COUNT; ++c) SetPaletteEntry(COLOUR_ENTRY_BASE + c, PackColour(colours[c]));
}

// With no memory left for a step, the history had to go: say so, as the
// other complaints do, and wait. A button already down (a drag) must be let
// go first, and is then used up.
void ReportHistoryLost(RecordResult result) {
    if (result != RecordResult::OUT_OF_MEMORY) return;
    MouseCall(MOUSE_HIDE);
    ClearPromptLine();
    PrintText(PROMPT_X, PROMPT_Y, MalfunctionLine("not enough memory, undo steps dropped", "!"), MESSAGE_COLOUR);
    WaitKeyOrFreshButtonHidden();
    ClearPromptLine();
    ConsumeButtons();
    MouseCall(MOUSE_SHOW);
}

// What an undone or redone cell step redraws: the boxes of the floor view
// whose colour its cells decide (a cell on the shown floor, or one below it
// that a shade may come from), then the rows of its floors, as SetCells and
// EraseCells draw them.
void RedrawCells(const UndoStep& step) {
    const int shown = editorState.floorViewFloor;
    uint32_t floors = 0;
    for (const CellChange& change : step.cells) {
        const int x = CellIndexX(change.cell), y = CellIndexY(change.cell), floor = CellIndexFloor(change.cell);
        floors |= uint32_t{1} << floor;
        if (floor >= shown && x < objectModel.baseX && y < objectModel.baseY)
            FillFloorCell(x, y, FloorViewColour(x, y, shown));
    }
    for (int f = 0; f < FLOOR_COUNT; ++f) {
        if ((floors & (uint32_t{1} << f)) == 0) continue;
        DrawFrontRow(f);
        DrawSideRow(f);
    }
}

void RedrawStep(const UndoStep& step, bool redo) {
    switch (step.kind) {
        case StepKind::EDIT:
            RedrawCells(step);
            break;
        case StepKind::PALETTE:
            // A palette change redraws nothing: the colour table shows it.
            break;
        case StepKind::SETUP:
        case StepKind::LOAD:
            if (redo && step.kind == StepKind::SETUP)
                RedrawEditorScreen(LABELS_CAPITALISED, false);
            else
                RedrawEditorScreen(LABELS_LOWER_CASE, true);
            // Another object on the screen: the selection was the last one's.
            RemoveSelection();
            break;
    }
}

using HistoryMove = const UndoStep* (*)(UndoHistory&, ObjectModel&, ObjectColours&, ObjectFile&);

ObjectFile FileOfObject() { return ObjectFile{currentFileName, objectOwnsFileName}; }

void MoveThroughHistory(HistoryMove move, bool redo) {
    EndEdit();
    ObjectColours colours = DisplayedColours();
    ObjectFile file = FileOfObject();
    const UndoStep* step = move(undoHistory, objectModel, colours, file);
    if (step == nullptr) return;
    // A Setup undone gives the object back its file, with the name.
    currentFileName = file.name;
    objectOwnsFileName = file.owned;
    if (step->ends != nullptr) ShowColours(colours);
    RedrawStep(*step, redo);
    // Back at the object last saved, loaded or set up, nothing is unsaved.
    objectModified = !AtCleanPoint(undoHistory, currentFileName);
}

// Runs a command that may replace the object (Setup, load: true when it made
// its object) and records what it replaced.
template <typename Command>
void ReplaceWithHistory(StepKind kind, Command command) {
    EndEdit();
    objectBefore = objectModel;
    const ObjectColours coloursBefore = DisplayedColours();
    const ObjectFile fileBefore = FileOfObject();
    if (!command()) return;
    // A new object on the screen: the old one's selection has no meaning.
    RemoveSelection();
    objectModified = false;
    // The first object of the run is no step.
    if (objectBefore.objectPresent == 1)
        ReportHistoryLost(RecordObjectStep(undoHistory, kind, objectBefore, coloursBefore, fileBefore, objectModel,
                                           DisplayedColours(), FileOfObject()));
    MarkClean(undoHistory, currentFileName);
}

// The moment the saved file is whole: the object is saved, whatever the
// saved message then waits for.
void ObjectSaved() {
    MarkClean(undoHistory, currentFileName);
    objectModified = false;
    ShowObjectTitle();
}

}  // namespace

void WriteEditedCell(int x, int y, int floor, int value) {
    int16_t& cell = objectModel.cells[x][y][floor];
    if (cell == value) return;
    NoteCellChange(undoHistory, x, y, floor, cell, value);
    cell = static_cast<int16_t>(value);
    editButtons = mouseState.buttons;
    objectModified = true;
}

void EndEditUnlessDragging(const std::string& key, int buttons) {
    if (key.empty() && buttons != 0 && buttons == editButtons) return;
    EndEdit();
}

void EndEdit() {
    editButtons = 0;
    ReportHistoryLost(CloseEdit(undoHistory));
}

void LoadWithHistory(ShowLoadedObject showObject) {
    ReplaceWithHistory(StepKind::LOAD, [showObject] { return LoadDialog(showObject); });
}

void SaveWithHistory() {
    EndEdit();
    SaveDialog(ObjectSaved);
}

void SetupWithHistory() { ReplaceWithHistory(StepKind::SETUP, RunSetup); }

void PaletteWithHistory() {
    EndEdit();
    const ObjectColours before = DisplayedColours();
    RunPaletteEditor();
    const ObjectColours after = DisplayedColours();
    if (before == after) return;
    objectModified = true;
    ReportHistoryLost(RecordPaletteStep(undoHistory, before, after));
}

void UndoCommand() { MoveThroughHistory(Undo, false); }
void RedoCommand() { MoveThroughHistory(Redo, true); }
