// progress_window.cpp -- drawing the progress window and its bar.
#include "dialogs/progress_window.h"

#include "ui/field_value.h"
#include "ui/platform.h"
#include "ui/text_renderer.h"
#include "ui/widgets.h"

namespace {

constexpr int FRAME_COLOUR = 9;
constexpr int BAR_COLOUR = 9;
constexpr int TITLE_COLOUR = 7;
constexpr int BAR_LEFT = 84;
constexpr int BAR_TOP = 93;
constexpr int BAR_BOTTOM = 105;
constexpr double BAR_LIMIT = 150.0;
// The finishing fill reaches one pixel further than a bar of 150 does.
constexpr int WHOLE_BAR_RIGHT = 235;

}  // namespace

void OpenProgressWindow(const char* title) {
    CaptureRect(0, 0, 319, 199, ScreenSnapshot);
    ShadeRect(80, 80, 240, 110, SHADE_DARK);
    DrawBox(80, 80, 240, 110, FRAME_COLOUR);
    ShadeRect(84, 93, 236, 106, SHADE_LIGHT);
    // The title sits on the window's own colours.
    CaptureRect(0, 0, 319, 199, ScratchImage);
    textParams.backdropImage = &ScratchImage;
    PrintText(84, 83, title, TITLE_COLOUR);
    textParams.backdropImage = &BackgroundImage;
}

ProgressBar StartProgressBar(int baseX) {
    return ProgressBar{0.0, baseX > 0 ? BAR_LIMIT / baseX : BAR_LIMIT};
}

void AdvanceProgressBar(ProgressBar& bar) {
    bar.length += bar.step;
    if (bar.length >= BAR_LIMIT) bar.length = BAR_LIMIT;
    FillBox(BAR_LEFT, BAR_TOP, BAR_LEFT + RoundHalfEven(bar.length), BAR_BOTTOM, BAR_COLOUR);
}

void FillWholeProgressBar() { FillBox(BAR_LEFT, BAR_TOP, WHOLE_BAR_RIGHT, BAR_BOTTOM, BAR_COLOUR); }
