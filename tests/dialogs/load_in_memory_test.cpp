// load_in_memory_test.cpp -- LoadDialog run inside the test on the scripted
// display, so that the object store itself can be looked at: a load empties
// every cell of a larger old object, and a refused file leaves every cell and
// colour as it was. Each case runs in a child process (the display, the
// script and the object are global), which ends with status 42 when all its
// checks held; a script that ran dry would end it with status 0.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/text.h"
#include "dialogs/load_dialog.h"
#include "editor/editing_screen.h"
#include "editor/startup_screen.h"
#include "model/editor_state.h"
#include "platform/clock.h"
#include "platform/colours.h"
#include "platform/console.h"
#include "platform/drawing.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "platform/script/script_backend.h"
#include "tests/dialogs/dialog_test_support.h"
#include "ui/digits.h"
#include "ui/image_stores.h"
#include "ui/panels.h"

namespace {

constexpr int CHECKS_HELD = 42;

// What the editor draws after a load.
void ShowLoadedObject() { RedrawEditorScreenParts(LABELS_LOWER_CASE, true); }

// The editor as start-up leaves it, in the folder, reading the script there.
void StartEditorIn(const WorkFolder& folder, const std::string& script) {
    WriteWholeFile(folder / "script.txt", script + "wait 1000\n");
    if (chdir(folder.path.c_str()) != 0) std::_Exit(3);
    UseScriptBackend("script.txt");
    AllocateImageStores();
    StartupScreen();
    MouseCall(MOUSE_HIDE);  // as the main loop calls the dialog
}

// A 32 x 32 object whose every stored cell holds 7.
void FillOldObject() {
    objectModel.baseX = 32;
    objectModel.baseY = 32;
    objectModel.objectPresent = 1;
    for (auto& plane : objectModel.cells)
        for (auto& column : plane)
            for (auto& cell : column) cell = 7;
    currentFileName = "\\OLD.3MP";
}

void Check(bool held, const char* what) {
    if (held) return;
    std::fprintf(stderr, "failed: %s\n", what);
    std::_Exit(1);
}

void LoadAfterLargeObject(const WorkFolder& folder) {
    StartEditorIn(folder, "wait 1\nkey ENTER\nkey ENTER\n");
    FillOldObject();
    LoadDialog(ShowLoadedObject);
    const std::string bytes = ObjectBytes(9, 9, 6);
    Check(objectModel.baseX == 9 && objectModel.baseY == 9 && objectModel.objectPresent == 1, "the new base");
    for (int x = 0; x < CELL_STORE; ++x)
        for (int y = 0; y < CELL_STORE; ++y)
            for (int z = 0; z < FLOOR_COUNT; ++z) {
                const bool inFile = x <= 9 && y <= 9;
                const int expected = inFile ? static_cast<uint8_t>(bytes[2 + 28 * (x * 10 + y) + z]) : 0;
                Check(objectModel.cells[x][y][z] == expected, "every cell from the file or empty");
            }
    std::_Exit(CHECKS_HELD);
}

void RefusedFileKeepsTheStore(const WorkFolder& folder) {
    StartEditorIn(folder, "wait 1\nkey ENTER\nkey ENTER\nwait 2\nkey x\n");
    FillOldObject();
    SetPaletteEntry(50, PackColour(1, 2, 3));
    LoadDialog(ShowLoadedObject);
    Check(objectModel.baseX == 32 && objectModel.baseY == 32 && objectModel.objectPresent == 1, "the old base");
    Check(currentFileName == "\\OLD.3MP", "the old name");
    const Colour colour = ReadColourEntry(50);
    Check(colour.blue == 1 && colour.green == 2 && colour.red == 3, "the old colours");
    for (auto& plane : objectModel.cells)
        for (auto& column : plane)
            for (auto& cell : column) Check(cell == 7, "every old cell");
    std::_Exit(CHECKS_HELD);
}

}  // namespace

TEST(LoadDialogInMemory, LoadAfterA32By32ObjectLeavesNoOldCell) {
    WorkFolder folder;
    WriteObject(folder / "DATA" / "NINE.3MP", 9, 9, 6);
    EXPECT_EXIT(LoadAfterLargeObject(folder), testing::ExitedWithCode(CHECKS_HELD), "");
}

TEST(LoadDialogInMemory, RefusedFileKeepsEveryCellAndColour) {
    WorkFolder folder;
    WriteWholeFile(folder / "DATA" / "BAD.3MP", ObjectBytes(9, 9, 6) + "x");
    EXPECT_EXIT(RefusedFileKeepsTheStore(folder), testing::ExitedWithCode(CHECKS_HELD), "");
}
