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
#include "ui/keys.h"
#include "ui/platform.h"
#include "ui/quit_dialog.h"

namespace {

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
    return key == KEY_UP || key == KEY_DOWN || key == KEY_LEFT || key == KEY_RIGHT;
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
    if (key == KEY_F1 || MenuClick(4, 32)) MenuCommand(LoadDialog);
    if (HasObject() && (key == KEY_F2 || MenuClick(40, 68))) MenuCommand(SaveDialog);
    if (HasObject() && (key == KEY_F3 || MenuClick(76, 116))) Preview();
    if (key == KEY_F4 || MenuClick(124, 156)) MenuCommand(RunSetup);
    if (HasObject() && (key == KEY_F5 || MenuClick(164, 188))) MenuCommand(RunPaletteEditor);
    if (key == KEY_F6 || MenuClick(196, 224)) MenuCommand(InfoScreen);
    if (key == KEY_ESC || MenuClick(288, 320)) {
        QuitDialog();  // it handles the pointer itself
        mouseState.buttons = 0;
    }

    // 8..22: the editing screen. Each test reads the pointer afresh, since an
    // earlier action may have moved it or cleared the buttons.
    if (IsArrow(key)) MovePointerByKey(key);
    if (!HasObject()) return;
    if (IsLetter(key, 'g')) GotoCell();
    if (IsLetter(key, 's') && InFloorViewStrict(PointerX(), mouseState.y)) PickColour();
    if ((key == KEY_SPACE && InFloorViewInclusive(PointerX(), mouseState.y)) ||
        (mouseState.buttons == 1 && InFloorViewStrict(PointerX(), mouseState.y)))
        Hidden(SetCells);
    if ((key == KEY_BACKSPACE && InFloorViewInclusive(PointerX(), mouseState.y)) ||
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
    if (key == KEY_PGUP && editorState.currentFloor > 0) FloorUp();
    if (key == KEY_PGDN && editorState.currentFloor < GROUND_FLOOR) FloorDown();
    if (key == KEY_CTRL_PGUP && editorState.rangeFloor > 0) RangeEndUp();
    if (key == KEY_CTRL_PGDN && editorState.rangeFloor < GROUND_FLOOR) RangeEndDown();
    if (InPaletteBar(PointerX(), mouseState.y, mouseState.buttons)) Hidden(SelectColourUnderPointer);
    if (key == KEY_HOME && editorState.currentColour > 1) ColourUp();
    if (key == KEY_END && editorState.currentColour < COLOUR_COUNT) ColourDown();
}

void MainLoop() {
    for (;;) {
        PollMouse();
        const std::string key = ReadKey();
        if (key.empty() && mouseState.buttons == 0) continue;
        RunCommandTable(key);
    }
}
