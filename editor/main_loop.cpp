// main_loop.cpp -- MainLoop and its table: the menu commands F1..F6 and Esc,
// then the editing commands of the editing screen.
#include "editor/main_loop.h"

#include "editor/object_model.h"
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
    if (key == ExtendedKey(59) || MenuClick(4, 32)) Hidden([] {});
    if (HasObject() && (key == ExtendedKey(60) || MenuClick(40, 68))) Hidden([] {});
    if (HasObject() && (key == ExtendedKey(61) || MenuClick(76, 116))) Preview();
    if (key == ExtendedKey(62) || MenuClick(124, 156)) Hidden([] {});
    if (HasObject() && (key == ExtendedKey(63) || MenuClick(164, 188))) Hidden([] {});
    if (key == ExtendedKey(64) || MenuClick(196, 224)) Hidden(InfoScreen);
    if (key == "\x1b" || MenuClick(288, 320)) QuitDialog();
}

void MainLoop() {
    for (;;) {
        PollMouse();
        const std::string key = ReadKey();
        if (key.empty() && mouseState.buttons == 0) continue;
        RunCommandTable(key);
    }
}
