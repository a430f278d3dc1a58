// progress_window.cpp -- drawing the progress window and its bar.
#include "dialogs/progress_window.h"

#include "platform/drawing.h"
#include "ui/field_value.h"
#include "ui/modal_window.h"
#include "ui/panels.h"
#include "ui/text_renderer.h"

namespace {

constexpr ScreenRect PROGRESS_WINDOW = {80, 80, 240, 110};
constexpr ScreenRect BAR_PANEL = {84, 93, 236, 106};
constexpr int BAR_COLOUR = FRAME_COLOUR;
constexpr int TITLE_COLOUR = 7;
constexpr int BAR_LEFT = 84;
constexpr int BAR_TOP = 93;
constexpr int BAR_BOTTOM = 105;
constexpr double BAR_LIMIT = 150.0;
// The finishing fill reaches one pixel further than a bar of 150 does.
constexpr int WHOLE_BAR_RIGHT = 235;

}  // namespace

void OpenProgressWindow(const char* title) {
    const ModalWindow window;
    window.Shade(PROGRESS_WINDOW, SHADE_DARK);
    window.Frame(PROGRESS_WINDOW);
    window.Shade(BAR_PANEL, SHADE_LIGHT);
    // The title sits on the window's own colours.
    window.BackdropFromWindow();
    PrintText(84, 83, title, TITLE_COLOUR);
}

ProgressBar StartProgressBar(int baseX) { return ProgressBar{0.0, baseX > 0 ? BAR_LIMIT / baseX : BAR_LIMIT}; }

void AdvanceProgressBar(ProgressBar& bar) {
    bar.length += bar.step;
    if (bar.length >= BAR_LIMIT) bar.length = BAR_LIMIT;
    FillBox(BAR_LEFT, BAR_TOP, BAR_LEFT + RoundHalfEven(bar.length), BAR_BOTTOM, BAR_COLOUR);
}

void FillWholeProgressBar() { FillBox(BAR_LEFT, BAR_TOP, WHOLE_BAR_RIGHT, BAR_BOTTOM, BAR_COLOUR); }
