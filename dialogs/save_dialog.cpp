// save_dialog.cpp -- SaveDialog: name entry, the overwrite question, writing
// behind a progress window and the saved message.
//
// A save changes nothing but the file it writes: the object and the screen
// are only read, and a name that cannot be written (a missing folder, no
// permission, a full disk) gives its message with currentFileName as before.
// The writer replaces a file only once the new one is wholly written, so a
// failure never damages the file that was there.
#include "dialogs/save_dialog.h"

#include <algorithm>
#include <string>

#include "common/ascii.h"
#include "common/text.h"
#include "dialogs/dialog_paths.h"
#include "dialogs/progress_window.h"
#include "model/editor_state.h"
#include "objfile/file_browser.h"
#include "objfile/object_format.h"
#include "platform/clock.h"
#include "platform/colours.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "ui/input_line.h"
#include "ui/input_wait.h"
#include "ui/modal_window.h"
#include "ui/prompt_line.h"
#include "ui/screen_layout.h"
#include "ui/text_renderer.h"

namespace {

// The name the field offers. The old program kept padding blanks in names
// taken from the file list, so every blank goes; a name too long for the
// field is offered below the current directory, or failing that the
// standard new name is.
std::string OfferedName(const std::string& name, const std::string& place) {
    std::string offered = name;
    ReplaceAll(offered, ' ', "");
    offered = FitPathToField(offered, place, NAME_FIELD_LENGTH);
    if (offered.empty()) offered = DefaultPathInField(place, SAVE_NAME_TAIL, NAME_FIELD_LENGTH);
    ReplaceAll(offered, '\\', "/");
    return offered;
}

// Only the keyboard answers; other keys are ignored. True for yes.
bool AskOverwrite() {
    ClearPromptLine();
    PrintText(PROMPT_X, PROMPT_Y, " malfunction: file always exsits !! overwrite (Y/N)", MESSAGE_COLOUR);
    for (;;) {
        const std::string key = ReadKey();
        if (key == "Y" || key == "y" || key == KEY_ENTER) {
            ClearPromptLine();
            return true;
        }
        if (key == "N" || key == "n" || key == KEY_ESC) {
            ClearPromptLine();
            return false;
        }
    }
}

// The refusal of a typed name: the message until a key or a click, then the
// prompt line as before.
void RefuseName(const std::string& message) {
    PrintText(PROMPT_X, PROMPT_Y, message, MESSAGE_COLOUR);
    WaitKeyOrButtonHidden();
    ClearPromptLine();
    PauseShort();
}

struct SaveProgress {
    int baseX = 0;
    ProgressBar bar = {0.0, 0.0};
};
SaveProgress progress;

uint8_t CellAtObject(int x, int y, int z) { return static_cast<uint8_t>(objectModel.cells[x][y][z]); }

// The object's colours are the display's entries 47..71.
Colour ColourAtDisplay(int k) {
    const Colour colour = ReadColourEntry(COLOUR_ENTRY_BASE + k);
    auto reduce = [](int c) { return static_cast<uint8_t>(std::clamp(c, 0, CHANNEL_MAX)); };
    return Colour{reduce(colour.blue), reduce(colour.green), reduce(colour.red)};
}

void ColumnWritten(int columnsDone) {
    AdvanceProgressBar(progress.bar);
    if (columnsDone == progress.baseX + 1) FillWholeProgressBar();
}

}  // namespace

bool SaveDialog(SavedHook written) {
    PrintText(PROMPT_X, PROMPT_Y, "FILE:", PROMPT_COLOUR);
    const std::string previousFileName = currentFileName;
    const std::string place = CurrentPlace();
    const std::string start = currentFileName.empty() ? place + SAVE_NAME_TAIL : currentFileName;
    currentFileName = OfferedName(start, place);
    EditLine(29, PROMPT_Y, currentFileName, NAME_FIELD_LENGTH, FIELD_COLOUR);
    ReplaceAll(currentFileName, '/', "\\");
    ClearPromptLine();
    if (currentFileName == CANCEL_MARK) {
        currentFileName = previousFileName;
        MouseCall(MOUSE_SHOW);
        return false;
    }

    currentFileName = TrimBlanks(UpperCaseAscii(currentFileName));
    if (currentFileName.empty()) {
        // Left empty, so that the next save offers the standard name again.
        RefuseName(MalfunctionLine("wrong filename", "!"));
        return false;
    }
    if (HasWildcard(currentFileName)) {
        // No file can be made with such a name, though it may match some.
        currentFileName = previousFileName;
        RefuseName(MalfunctionLine("wrong filename", "!"));
        return false;
    }

    // A file saved without an extension would never show in the load
    // dialog's list, and the user would believe it lost.
    currentFileName = WithObjectExtension(currentFileName);

    // Saving again under the name this object was loaded or last saved with
    // asks nothing, even when that file has gone; so does a name no file has.
    // After a Setup the offered name is still the old object's: the file of
    // that name is not the new object's, and replacing it asks, as for any
    // other file.
    const bool exists = ListFiles(currentFileName).FoundAny();
    const bool ownName = objectOwnsFileName && NamesSameFile(currentFileName, previousFileName, place);
    if (exists && !ownName && !AskOverwrite()) {
        currentFileName = previousFileName;
        return false;
    }

    OpenProgressWindow("Saving ...");
    progress = SaveProgress{objectModel.baseX, StartProgressBar(objectModel.baseX)};
    const WriteOutcome outcome = WriteObjectFile(currentFileName, objectModel.baseX, objectModel.baseY, CellAtObject,
                                                 ColourAtDisplay, ColumnWritten);
    PutBackScreenSnapshot();
    if (outcome.result != WriteResult::Written) {
        // The work is still all there: the same object, the same name to save
        // it under, the same screen.
        currentFileName = previousFileName;
        RefuseName(MalfunctionLine(outcome.message, "!"));
        return false;
    }
    objectOwnsFileName = true;
    if (written != nullptr) written();
    ClearPromptLine();
    std::string shown = currentFileName;
    ReplaceAll(shown, '\\', "/");
    PrintText(PROMPT_X, PROMPT_Y, "File " + shown + " saved.", PROMPT_COLOUR);
    WaitKeyOrClick();
    ClearPromptLine();
    MouseCall(MOUSE_SHOW);
    return true;
}
