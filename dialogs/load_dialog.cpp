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

#include "common/ascii.h"
#include "common/text.h"
#include "dialogs/dialog_paths.h"
#include "dialogs/file_list_window.h"
#include "dialogs/progress_window.h"
#include "model/editor_state.h"
#include "objfile/file_browser.h"
#include "objfile/object_format.h"
#include "platform/clock.h"
#include "platform/colours.h"
#include "platform/mouse.h"
#include "ui/input_line.h"
#include "ui/input_wait.h"
#include "ui/modal_window.h"
#include "ui/panels.h"
#include "ui/prompt_line.h"
#include "ui/screen_layout.h"
#include "ui/text_renderer.h"

namespace {

// The end of every run that got as far as the list: the click or key that
// ended it must not reach the main loop as a command of its own.
void Leave() {
    ConsumeButtons();
    PauseShort();
    MouseCall(MOUSE_SHOW);
}

// The message on the prompt line over the screen as it stands in
// ScreenSnapshot, then that screen again, exactly as before. The file may
// have been chosen with a click on the Load button; the message waits for
// that button to be let go, so that it is not dismissed as soon as shown.
void RefuseFile(const std::string& message) {
    PutBackScreenSnapshot();
    PrintText(PROMPT_X, PROMPT_Y, message, MESSAGE_COLOUR);
    WaitKeyOrFreshButtonHidden();
    PutBackScreenSnapshot();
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
        ClearAllCells(objectModel);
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
        RestoreRect(WORK_AREA.left, WORK_AREA.top, WORK_AREA.right, WORK_AREA.bottom, RESTORE_PLAIN);
    }
}

// Reads the chosen file; the list window is gone and the pointer hidden.
// True when the object was replaced.
bool LoadFile(const std::string& path, ShowLoadedObject showObject) {
    int16_t baseX = 0, baseY = 0;
    const ReadOutcome check = CheckObjectFile(path, baseX, baseY);
    if (check.result != ReadResult::Loaded) {
        RefuseFile(RefusalText(check));
        return false;
    }

    OpenProgressWindow("Loading ...");
    progress = LoadProgress{};
    progress.baseX = baseX;
    progress.bar = StartProgressBar(baseX);
    const ReadOutcome read = ReadObjectFile(path, baseX, baseY, PutCell, PutColour, ColumnRead);
    if (read.result != ReadResult::Loaded) {
        // The file changed since the check; the reader delivered nothing.
        RefuseFile(RefusalText(read));
        return false;
    }
    objectModel.baseX = baseX;
    objectModel.baseY = baseY;
    objectModel.objectPresent = 1;
    currentFileName = path;
    objectOwnsFileName = true;
    showObject();
    Leave();
    return true;
}

}  // namespace

bool LoadDialog(ShowLoadedObject showObject) {
    PrintText(PROMPT_X, PROMPT_Y, "FILES:", PROMPT_COLOUR);
    std::string pattern = DefaultPathInField(CurrentPlace(), LOAD_PATTERN_TAIL, PATTERN_FIELD_LENGTH);
    // The font has no backslash, so the field shows "/" between names.
    ReplaceAll(pattern, '\\', "/");
    EditLine(36, PROMPT_Y, pattern, PATTERN_FIELD_LENGTH, FIELD_COLOUR);
    ReplaceAll(pattern, '/', "\\");
    // The field's row only: the prompt line's top row stays as it is.
    RestoreRect(PROMPT_LINE.left, PROMPT_Y, PROMPT_LINE.right, PROMPT_LINE.bottom, RESTORE_PLAIN);
    if (pattern == CANCEL_MARK) {
        MouseCall(MOUSE_SHOW);
        return false;
    }

    const std::string listDirectory = DirectoryOfPattern(pattern);
    const FileListing listing = ListFiles(pattern);
    if (listing.status != ListStatus::Listed) {
        // More than 100 files are never listed, not even the first 100.
        const char* what = listing.status == ListStatus::NoFiles ? "no files found" : "too much files";
        PrintText(PROMPT_X, PROMPT_Y, MalfunctionLine(what, "!!!"), MESSAGE_COLOUR);
        WaitKeyOrClick();
        RestoreRect(PROMPT_LINE.left, PROMPT_Y, PROMPT_LINE.right, PROMPT_LINE.bottom, RESTORE_PLAIN);
        return false;
    }

    const ListChoice choice = ChooseFromFileList(listing.entries);
    if (!choice.load) {
        Leave();
        return false;
    }
    MouseCall(MOUSE_HIDE);
    PutBackScreenSnapshot();
    if (choice.index > static_cast<int>(listing.entries.size())) {
        // Enter on an empty row: nothing to load.
        MouseCall(MOUSE_SHOW);
        Leave();
        return false;
    }
    // The real name, not the 13-character display form: names that do not
    // fit 8.3 are shown cut, and padding blanks are no part of any name.
    return LoadFile(listDirectory + listing.entries[choice.index - 1].name, showObject);
}
