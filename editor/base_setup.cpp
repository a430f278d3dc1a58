// base_setup.cpp -- RunSetup.
#include "editor/base_setup.h"

#include <string>

#include "editor/editing_screen.h"
#include "model/editor_state.h"
#include "platform/mouse.h"
#include "ui/field_value.h"
#include "ui/input_line.h"
#include "ui/input_wait.h"
#include "ui/prompt_line.h"
#include "ui/screen_layout.h"
#include "ui/text_renderer.h"

namespace {

// Reads one size at column x; false (after the message) when it is refused.
bool ReadBaseSize(int x, const char* message, double& value) {
    std::string text;
    EditLine(x, PROMPT_Y, text, 2, FIELD_COLOUR);
    value = FieldNumber(text);  // a cancelled field reads 0
    // With the limits 8 and 32, 7 and 33 are refused while 8 and 32 pass. An empty or cancelled
    // field reads 0, so it takes the refusal path as well.
    if (value > MIN_BASE - 1 && value <= MAX_BASE) return true;
    ClearPromptLine();
    PrintText(PROMPT_X, PROMPT_Y, message, MESSAGE_COLOUR);
    WaitKeyOrClick();
    ClearPromptLine();
    // A refusal ends the whole setup, so the pointer is shown again here.
    MouseCall(MOUSE_SHOW);
    return false;
}

}  // namespace

bool RunSetup() {
    PrintText(PROMPT_X, PROMPT_Y, "Base:  X(  ) Y(  )", PROMPT_COLOUR);
    double vx = 0, vy = 0;
    if (!ReadBaseSize(40, "malfunction: max X base is 32, min is 8, press any key ...", vx)) return false;
    if (!ReadBaseSize(64, "malfunction: max Y base is 32, min is 8, press any key ...", vy)) return false;
    ClearAllCells(objectModel);
    objectModel.objectPresent = 1;
    objectModel.baseX = static_cast<int16_t>(RoundHalfEven(vx));
    objectModel.baseY = static_cast<int16_t>(RoundHalfEven(vy));
    // The name stays on offer for the next save, but no file holds this object.
    objectOwnsFileName = false;
    RedrawEditorScreen(LABELS_CAPITALISED, false);
    return true;
}
