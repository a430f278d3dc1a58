// main_loop.cpp -- MainLoop and its table: the menu commands F1..F6 and Esc,
// then the editing commands of the editing screen.
#include "editor/main_loop.h"

#include "dialogs/load_dialog.h"
#include "dialogs/save_dialog.h"
#include "editor/base_setup.h"
#include "editor/keyboard_commands.h"
#include "editor/mouse_editing.h"
#include "editor/object_model.h"
#include "palette/palette_editor.h"
#include "preview/preview_command.h"
#include "ui/info_screen.h"
#include "ui/platform.h"
#include "ui/quit_dialog.h"

namespace {

std::string ExtendedKey(int scan) { return std::string(1, '\0') + static_cast<char>(scan); }

// A click on a menu label: the left button alone on the bottom line, the
// pointer's real column strictly between the label's bounds.
bool MenuClick(double left, double right) {
    const double x = mouseState.x / 2.0;
    return mouseState.buttons == 1 && mouseState.y > 189 && x > left && x < right;
}

bool HasObject() { return objectModel.objectPresent == 1; }

void Hidden(void (*command)()) {
    MouseCall(MOUSE_HIDE);
    command();
    MouseCall(MOUSE_SHOW);
}

double PointerX() { return mouseState.x / 2.0; }

bool IsArrow(const std::string& key) {
    return key == ExtendedKey(72) || key == ExtendedKey(80) || key == ExtendedKey(75) || key == ExtendedKey(77);
}

bool IsLetter(const std::string& key, char lower) {
    return key.size() == 1 && (key[0] == lower || key[0] == lower - 'a' + 'A');
}

// A menu command that opens a window over the screen. The click that closed
// it (a right click on the quit dialog, any button on the info screen, the
// click after "saved") is used up with it: the editing entries later in the
// same pass must not take it for a click on the floor view underneath.
void MenuCommand(void (*command)()) {
    Hidden(command);
    mouseState.buttons = 0;
}

void Preview() {
    MouseCall(MOUSE_HIDE);
    PauseShort();
    mouseState.buttons = 0;
    RunPreview();
    PauseShort();
    mouseState.buttons = 0;
    MouseCall(MOUSE_SHOW);
}

}  // namespace

void RunCommandTable(const std::string& key) {
    // 1..7: the menu. Save, preview and the palette need an object, for the
    // key and the click alike.
    if (key == ExtendedKey(59) || MenuClick(4, 32)) MenuCommand(LoadDialog);
    if (HasObject() && (key == ExtendedKey(60) || MenuClick(40, 68))) MenuCommand(SaveDialog);
    if (HasObject() && (key == ExtendedKey(61) || MenuClick(76, 116))) Preview();
    if (key == ExtendedKey(62) || MenuClick(124, 156)) MenuCommand(RunSetup);
    if (HasObject() && (key == ExtendedKey(63) || MenuClick(164, 188))) MenuCommand(RunPaletteEditor);
    if (key == ExtendedKey(64) || MenuClick(196, 224)) MenuCommand(InfoScreen);
    if (key == "\x1b" || MenuClick(288, 320)) {
        QuitDialog();  // it handles the pointer itself
        mouseState.buttons = 0;
    }

    // 8..22: the editing screen. Each test reads the pointer afresh, since an
    // earlier action may have moved it or cleared the buttons.
    if (IsArrow(key)) MovePointerByKey(key);
    if (!HasObject()) return;
    if (IsLetter(key, 'g')) GotoCell();
    if (IsLetter(key, 's') && InFloorViewStrict(PointerX(), mouseState.y)) PickColour();
    if ((key == " " && InFloorViewInclusive(PointerX(), mouseState.y)) ||
        (mouseState.buttons == 1 && InFloorViewStrict(PointerX(), mouseState.y)))
        Hidden(SetCells);
    if ((key == "\b" && InFloorViewInclusive(PointerX(), mouseState.y)) ||
        (mouseState.buttons == 2 && InFloorViewStrict(PointerX(), mouseState.y)))
        Hidden(EraseCells);
    // The side view reacts to any pass with a key or a button, so a key with
    // the pointer there selects that floor before the key's own action.
    if (InFrontView(PointerX(), mouseState.y, mouseState.buttons) || InSideView(PointerX(), mouseState.y))
        Hidden(SelectFloorUnderPointer);
    if (mouseState.buttons == 1 && InHeightBar(PointerX(), mouseState.y, mouseState.buttons))
        Hidden(SelectFloorUnderPointer);
    if (mouseState.buttons == 2 && InHeightBar(PointerX(), mouseState.y, mouseState.buttons))
        Hidden(SetRangeUnderPointer);
    if (key == ExtendedKey(73) && editorState.currentFloor > 0) FloorUp();
    if (key == ExtendedKey(81) && editorState.currentFloor < GROUND_FLOOR) FloorDown();
    if (key == ExtendedKey(132) && editorState.rangeFloor > 0) RangeEndUp();
    if (key == ExtendedKey(118) && editorState.rangeFloor < GROUND_FLOOR) RangeEndDown();
    if (InPaletteBar(PointerX(), mouseState.y, mouseState.buttons)) Hidden(SelectColourUnderPointer);
    if (key == ExtendedKey(71) && editorState.currentColour > 1) ColourUp();
    if (key == ExtendedKey(79) && editorState.currentColour < COLOUR_COUNT) ColourDown();
}

void MainLoop() {
    for (;;) {
        PollMouse();
        const std::string key = ReadKey();
        if (key.empty() && mouseState.buttons == 0) continue;
        RunCommandTable(key);
    }
}
