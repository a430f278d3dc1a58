// load_dialog.cpp -- LoadDialog: pattern entry, the file list, reading the
// chosen file behind a progress window and the fresh editing screen.
//
// A load never costs the user the object on the screen unless it succeeds:
// the chosen file is checked before anything changes, and the old cells are
// emptied only when the reader hands over the first cell of a good file. The
// reader has the whole file in memory by then, so nothing can fail after it.
// A bad or unreadable file gives its message and the editing screen as it was.
#include "dialogs/load_dialog.h"

#include <cstdint>
#include <string>

#include "dialogs/dialog_paths.h"
#include "dialogs/file_list_window.h"
#include "dialogs/progress_window.h"
#include "dialogs/prompt_line.h"
#include "editor/editing_screen.h"
#include "editor/object_model.h"
#include "objfile/file_browser.h"
#include "objfile/object_format.h"
#include "ui/input_line.h"
#include "ui/platform.h"
#include "ui/text_renderer.h"
#include "ui/widgets.h"

namespace {

const std::string NO_FILES = "No files found";
const std::string TOO_MANY_FILES = "Too much files";

// The end of every run that got as far as the list: the click or key that
// ended it must not reach the main loop as a command of its own.
void Leave() {
    mouseState.buttons = 0;
    PauseShort();
    MouseCall(MOUSE_SHOW);
}

// The message on the prompt line over the screen as it stands in
// ScreenSnapshot, then that screen again, exactly as before. The file may
// have been chosen with a click on the Load button; the message waits for
// that button to be let go, so that it is not dismissed as soon as shown.
void RefuseFile(const std::string& message) {
    PutImage(0, 0, ScreenSnapshot, PUT_COPY);
    PrintText(PROMPT_X, PROMPT_Y, message, MESSAGE_COLOUR);
    WaitKeyOrFreshButtonHidden();
    PutImage(0, 0, ScreenSnapshot, PUT_COPY);
    Leave();
}

std::string RefusalText(const ReadOutcome& outcome) {
    if (outcome.result == ReadResult::NotObjectFile) return MalfunctionLine("no qdr format", "!!!");
    return MalfunctionLine(outcome.message, "!!!");
}

// The state of one read, for the reader's sinks.
struct LoadProgress {
    int baseX = 0;
    bool cellsCleared = false;
    ProgressBar bar = {0.0, 0.0};
};
LoadProgress progress;

void PutCell(int x, int y, int z, uint8_t value) {
    if (!progress.cellsCleared) {
        // The old object goes only now, with a good file in hand; every cell
        // of the store is emptied, so no cell of a larger old object is left
        // outside the new base.
        ClearAllCells();
        progress.cellsCleared = true;
    }
    objectModel.cells[x][y][z] = value;
}

void PutColour(int k, int blue, int green, int red) {
    SetPaletteEntry(COLOUR_ENTRY_BASE + k, PackColour(blue, green, red));
}

void ColumnRead(int columnsDone) {
    AdvanceProgressBar(progress.bar);
    if (columnsDone == progress.baseX + 1) {
        // The cells are in; the screen is cleared for the new object before
        // the colours arrive, so the old views never show in the new colours.
        FillWholeProgressBar();
        RestoreRect(0, 0, 319, 190, RESTORE_PLAIN);
    }
}

// Reads the chosen file; the list window is gone and the pointer hidden.
void LoadFile(const std::string& path) {
    int16_t baseX = 0, baseY = 0;
    const ReadOutcome check = CheckObjectFile(path, baseX, baseY);
    if (check.result != ReadResult::Loaded) return RefuseFile(RefusalText(check));

    OpenProgressWindow("Loading ...");
    progress = LoadProgress{};
    progress.baseX = baseX;
    progress.bar = StartProgressBar(baseX);
    const ReadOutcome read = ReadObjectFile(path, baseX, baseY, PutCell, PutColour, ColumnRead);
    if (read.result != ReadResult::Loaded) {
        // The file changed since the check; the reader delivered nothing.
        return RefuseFile(RefusalText(read));
    }
    objectModel.baseX = baseX;
    objectModel.baseY = baseY;
    objectModel.objectPresent = 1;
    currentFileName = path;
    RedrawEditorScreenParts(LABELS_LOWER_CASE, true);
    Leave();
}

}  // namespace

void LoadDialog() {
    PrintText(PROMPT_X, PROMPT_Y, "FILES:", PROMPT_COLOUR);
    std::string pattern = DefaultPathInField(CurrentPlace(), LOAD_PATTERN_TAIL, PATTERN_FIELD_LENGTH);
    // The font has no backslash, so the field shows "/" between names.
    ReplaceAll(pattern, '\\', "/");
    EditLine(36, PROMPT_Y, pattern, PATTERN_FIELD_LENGTH, FIELD_COLOUR);
    ReplaceAll(pattern, '/', "\\");
    RestoreRect(0, 1, 319, 10, RESTORE_PLAIN);
    if (pattern == CANCEL_MARK) {
        MouseCall(MOUSE_SHOW);
        return;
    }

    const std::string listDirectory = DirectoryOfPattern(pattern);
    int count = 0;
    ListFiles(pattern, count);
    if (pattern == NO_FILES || pattern == TOO_MANY_FILES) {
        // More than 100 files are never listed, not even the first 100.
        PrintText(PROMPT_X, PROMPT_Y, MalfunctionLine(LowerCaseAscii(pattern), "!!!"), MESSAGE_COLOUR);
        WaitKeyOrClick();
        RestoreRect(0, 1, 319, 10, RESTORE_PLAIN);
        return;
    }

    const ListChoice choice = ChooseFromFileList(count);
    if (!choice.load) return Leave();
    MouseCall(MOUSE_HIDE);
    PutImage(0, 0, ScreenSnapshot, PUT_COPY);
    if (choice.index > count) {
        // Enter on an empty row: nothing to load.
        MouseCall(MOUSE_SHOW);
        return Leave();
    }
    // The real name, not the 13-character display form: names that do not
    // fit 8.3 are shown cut, and padding blanks are no part of any name.
    LoadFile(listDirectory + fileListNames[choice.index]);
}
