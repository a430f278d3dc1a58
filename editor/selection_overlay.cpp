// selection_overlay.cpp -- drawing the selection's frames and prompt text over
// the screen, and putting back what they covered.
#include "editor/selection_overlay.h"

#include <cstdint>
#include <vector>

#include "editor/selection.h"
#include "model/editor_state.h"
#include "platform/drawing.h"
#include "platform/mouse.h"
#include "ui/screen_layout.h"
#include "ui/text_renderer.h"

namespace {

// The frame's dots: white and black pixel by pixel, so one of the two shows
// over any colour, and no 2 x 2 cell of one colour looks like it.
constexpr int DOT_LIGHT = 15;
constexpr int DOT_DARK = 0;

struct CoveredPixel {
    int16_t x, y;
    uint8_t colour;
};

bool laid = false;
std::vector<CoveredPixel> covered;  // in drawing order
std::string note;

// The prompt line as it was under the text.
constexpr int PROMPT_IMAGE_BYTES = 4 + 320 * 11;
uint8_t promptBytes[PROMPT_IMAGE_BYTES];
ScreenImage promptImage = {promptBytes, PROMPT_IMAGE_BYTES};
bool promptCovered = false;

void Dot(int x, int y) {
    covered.push_back({static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<uint8_t>(ReadPixel(x, y))});
    FillBox(x, y, x, y, (x + y) % 2 == 0 ? DOT_LIGHT : DOT_DARK);
}

// The outline of the rectangle (left, top)-(right, bottom), every pixel once.
void DottedFrame(int left, int top, int right, int bottom) {
    for (int x = left; x <= right; ++x) {
        Dot(x, top);
        Dot(x, bottom);
    }
    for (int y = top + 1; y < bottom; ++y) {
        Dot(left, y);
        Dot(right, y);
    }
}

// Each view draws a cell two pixels a side; the frame runs on the pixels
// just outside the box's cells, so what the box holds stays in sight. At
// the base's edges that is the black line inside the floor view's frame and
// the margin inside the front and side views' panels.
void DrawFrames(const CellBox& box) {
    DottedFrame(FLOOR_VIEW_LEFT - 1 + 2 * box.x0, FLOOR_VIEW_TOP - 1 + 2 * box.y0, FLOOR_VIEW_LEFT + 2 + 2 * box.x1,
                FLOOR_VIEW_TOP + 2 + 2 * box.y1);
    const int top = FLOOR_ROWS_TOP - 1 + 2 * box.top, bottom = FLOOR_ROWS_TOP + 2 + 2 * box.bottom;
    DottedFrame(FRONT_VIEW_LEFT - 1 + 2 * box.x0, top, FRONT_VIEW_LEFT + 2 + 2 * box.x1, bottom);
    DottedFrame(SIDE_VIEW_LEFT - 1 + 2 * box.y0, top, SIDE_VIEW_LEFT + 2 + 2 * box.y1, bottom);
}

void PrintOnPromptLine(const std::string& text) {
    CaptureRect(PROMPT_LINE.left, PROMPT_LINE.top, PROMPT_LINE.right, PROMPT_LINE.bottom, promptImage);
    promptCovered = true;
    // PrintText lets go of the buttons; the pass is over, and a held button
    // must still count as held in the next one.
    const int buttons = mouseState.buttons;
    PrintText(PROMPT_X, PROMPT_Y, text, PROMPT_COLOUR);
    mouseState.buttons = buttons;
}

// The text of the box's size: "box 5 x 3, floors 2..6" in heights, or
// "floor 4" for one floor.
std::string BoxSizeText() {
    const CellBox box = SelectedBox();
    const int low = GROUND_FLOOR - box.bottom, high = GROUND_FLOOR - box.top;
    const std::string floors =
        low == high ? "floor " + std::to_string(low) : "floors " + std::to_string(low) + ".." + std::to_string(high);
    return "box " + std::to_string(box.Columns()) + " x " + std::to_string(box.Rows()) + ", " + floors;
}

}  // namespace

void NoteOnPromptLine(const std::string& text) { note = text; }

void LiftSelectionOverlay() {
    note.clear();  // a command runs: the note has been seen
    if (!laid) return;
    laid = false;
    MouseCall(MOUSE_HIDE);
    for (auto pixel = covered.rbegin(); pixel != covered.rend(); ++pixel)
        FillBox(pixel->x, pixel->y, pixel->x, pixel->y, pixel->colour);
    covered.clear();
    if (promptCovered) PutImage(PROMPT_LINE.left, PROMPT_LINE.top, promptImage, PUT_COPY);
    promptCovered = false;
    MouseCall(MOUSE_SHOW);
}

void LaySelectionOverlay() {
    const bool selected = HasSelection();
    if (laid || (!selected && note.empty())) return;
    laid = true;
    MouseCall(MOUSE_HIDE);
    if (selected) DrawFrames(SelectedBox());
    PrintOnPromptLine(note.empty() ? BoxSizeText() : note);
    MouseCall(MOUSE_SHOW);
}
