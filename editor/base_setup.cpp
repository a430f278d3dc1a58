// base_setup.cpp -- RunSetup.
#include "editor/base_setup.h"

#include <string>

#include "editor/editing_screen.h"
#include "editor/object_model.h"
#include "ui/field_value.h"
#include "ui/input_line.h"
#include "ui/platform.h"
#include "ui/text_renderer.h"
#include "ui/widgets.h"

namespace {

// Reads one size at column x; false (after the message) when it is refused.
bool ReadBaseSize(int x, const char* message, double& value) {
    std::string text;
    EditLine(x, 1, text, 2, 15);
    value = FieldNumber(text);  // a cancelled field reads 0
    if (value > MIN_BASE - 1 && value <= MAX_BASE) return true;
    RestoreRect(0, 0, 319, 10, RESTORE_PLAIN);
    PrintText(4, 1, message, 14);
    WaitKeyOrClick();
    RestoreRect(0, 0, 319, 10, RESTORE_PLAIN);
    MouseCall(MOUSE_SHOW);
    return false;
}

}  // namespace

void RunSetup() {
    PrintText(4, 1, "Base:  X(  ) Y(  )", 7);
    double vx = 0, vy = 0;
    if (!ReadBaseSize(40, "malfunction: max X base is 32, min is 8, press any key ...", vx)) return;
    if (!ReadBaseSize(64, "malfunction: max Y base is 32, min is 8, press any key ...", vy)) return;
    ClearAllCells();
    objectModel.objectPresent = 1;
    objectModel.baseX = static_cast<int16_t>(RoundHalfEven(vx));
    objectModel.baseY = static_cast<int16_t>(RoundHalfEven(vy));
    RedrawEditorScreen(LABELS_CAPITALISED, false);
}
