// quit_dialog.cpp -- QuitDialog: the question before the program ends.
#include "ui/quit_dialog.h"

#include <string>

#include "ui/fades.h"
#include "ui/keys.h"
#include "ui/platform.h"
#include "ui/text_renderer.h"
#include "ui/widgets.h"

namespace {

// The click areas are strict on every side, tested on the real column x / 2.
bool InArea(double left, double right, int top, int bottom) {
    const double x = mouseState.x / 2.0;
    return x > left && x < right && mouseState.y > top && mouseState.y < bottom;
}

}  // namespace

void QuitDialog() {
    MouseCall(MOUSE_HIDE);
    CaptureRect(0, 0, 319, 199, ScreenSnapshot);
    ShadeRect(100, 60, 220, 90, SHADE_DARK);
    DrawBox(100, 60, 220, 90, 9);
    CaptureRect(0, 0, 319, 199, ScratchImage);
    textParams.backdropImage = &ScratchImage;
    PrintText(104, 63, "Want to quit Quaderna", 7);
    PrintText(104, 80, "ENTER#Yes", 7);
    PrintText(104, 80, "ENTER", 15);
    PrintText(193, 80, "ESC#No", 7);
    PrintText(193, 80, "ESC", 15);
    textParams.backdropImage = &BackgroundImage;
    MouseCall(MOUSE_SHOW);

    for (;;) {
        PollMouse();
        const std::string key = ReadKey();
        if (key.empty() && mouseState.buttons <= 0) continue;
        // Yes is tested first, so Enter with the right button means yes.
        if (key == KEY_ENTER || (mouseState.buttons == 1 && InArea(103, 140, 80, 87))) {
            MouseCall(MOUSE_HIDE);
            RestoreRect(0, 0, 319, 190, RESTORE_PLAIN);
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
    PutImage(0, 0, ScreenSnapshot, PUT_COPY);
    MouseCall(MOUSE_SHOW);
}
