// quit_dialog.cpp -- QuitDialog: the question before the program ends.
#include "dialogs/quit_dialog.h"

#include <string>

#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "ui/fades.h"
#include "ui/modal_window.h"
#include "ui/panels.h"
#include "ui/screen_layout.h"
#include "ui/text_renderer.h"

namespace {

constexpr ScreenRect QUIT_WINDOW = {100, 60, 220, 90};

// The click areas are strict on every side, tested on the real column x / 2.
bool InArea(double left, double right, int top, int bottom) {
    const double x = PointerColumn();
    return x > left && x < right && mouseState.y > top && mouseState.y < bottom;
}

}  // namespace

void QuitDialog(bool unsaved) {
    MouseCall(MOUSE_HIDE);
    ModalWindow window;
    window.Shade(QUIT_WINDOW, SHADE_DARK);
    window.Frame(QUIT_WINDOW);
    window.BackdropFromWindow();
    PrintText(104, 63, "Want to quit Quaderna", 7);
    // The one line between the question and the answers that tells a yes
    // would lose work; otherwise the window is as it always was.
    if (unsaved) PrintText(104, 71, "object not saved !", MESSAGE_COLOUR);
    PrintText(104, 80, "ENTER#Yes", 7);
    PrintText(104, 80, "ENTER", 15);
    PrintText(193, 80, "ESC#No", 7);
    PrintText(193, 80, "ESC", 15);
    window.BackdropFromBackground();
    MouseCall(MOUSE_SHOW);

    for (;;) {
        PollMouse();
        const std::string key = ReadKey();
        if (key.empty() && mouseState.buttons <= 0) continue;
        // Yes is tested first, so Enter with the right button means yes.
        if (key == KEY_ENTER || (mouseState.buttons == 1 && InArea(103, 140, 80, 87))) {
            MouseCall(MOUSE_HIDE);
            RestoreRect(WORK_AREA.left, WORK_AREA.top, WORK_AREA.right, WORK_AREA.bottom, RESTORE_PLAIN);
            MouseCall(MOUSE_SHOW);
            FadeOut();
            MouseCall(MOUSE_HIDE);
            SetScreenMode(MODE_GRAPHICS_640);
            SetScreenMode(MODE_TEXT);
            EndProgram();
        }
        if (key == KEY_ESC || mouseState.buttons == 2 || (mouseState.buttons == 1 && InArea(192, 217, 80, 87))) break;
    }

    MouseCall(MOUSE_HIDE);
    window.Close();
    MouseCall(MOUSE_SHOW);
}
