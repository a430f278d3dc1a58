// soften_dialog.cpp -- RunSoftenDialog: the stepped ramp and AutoSoft.
#include "palette/soften_dialog.h"

#include <vector>

#include "palette/colour_ramps.h"
#include "palette/dialog_frame.h"
#include "palette/palette_state.h"
#include "platform/clock.h"
#include "platform/colours.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "ui/panels.h"

namespace {

// Steps first, then starts: the order of the pointer tests of a pass.
enum { BLUE_STEP, RED_STEP, GREEN_STEP, BLUE_START, RED_START, GREEN_START, FIELD_COUNT };

constexpr int FIELD_ROWS[3] = {93, 104, 115};  // blue, red, green

// A step field: three cells, -10..10, replaced by "0", first text "+1". The
// box redrawn under a replacement is the one drawn at opening for the blue
// step, but starts a row lower for the red and green steps: the old
// program's rectangles, kept as they were.
ValueField StepField(int row, bool top) {
    return ValueField{.textX = 174,
                      .textY = row,
                      .box = {170, row - 1, 194, row + 9},
                      .fixedBox = {170, top ? row - 1 : row, 194, row + 9},
                      .length = 3,
                      .minimum = -10,
                      .maximum = 10,
                      .replacement = "0",
                      .areaLeft = 106,
                      .areaRight = 200,
                      .areaTop = row + 1,
                      .areaBottom = row + 6,
                      .text = "+1"};
}

// A start field: two cells, 0..63, replaced by "63", first text "0". The
// redrawn box is a row lower and a column narrower than the first one.
ValueField StartField(int row) {
    return ValueField{.textX = 200,
                      .textY = row,
                      .box = {196, row - 1, 216, row + 9},
                      .fixedBox = {196, row, 215, row + 9},
                      .length = 2,
                      .minimum = 0,
                      .maximum = CHANNEL_MAX,
                      .replacement = "63",
                      .areaLeft = 200,
                      .areaRight = 220,
                      .areaTop = row + 1,
                      .areaBottom = row + 6,
                      .text = "0"};
}

// Writes entries from..from + count - 1 from three channel ramps.
void SetRange(int from, const std::vector<int>& blue, const std::vector<int>& green, const std::vector<int>& red) {
    for (size_t i = 0; i < blue.size(); ++i)
        SetPaletteEntry(from + static_cast<int>(i), PackColour(blue[i], green[i], red[i]));
}

void ApplyStepRamp(const ValueField* fields) {
    const int count = paletteState.softenTo - paletteState.softenFrom + 1;
    SetRange(paletteState.softenFrom, StepRamp(FieldValue(fields[BLUE_START]), FieldValue(fields[BLUE_STEP]), count),
             StepRamp(FieldValue(fields[GREEN_START]), FieldValue(fields[GREEN_STEP]), count),
             StepRamp(FieldValue(fields[RED_START]), FieldValue(fields[RED_STEP]), count));
}

// AutoSoft reads the two ends from the whole table, as the old program did,
// and blends each channel from the first entry's to the last one's.
void ApplyAutoSoft() {
    ColourTable table;
    ReadColourTable(table);
    const int from = paletteState.softenFrom;
    const int to = paletteState.softenTo;
    auto channel = [&table](int entry, int offset) { return static_cast<int>(table.rgb[3 * entry + offset]); };
    const int steps = to - from;
    SetRange(from, AutoSoftRamp(channel(from, 2), channel(to, 2), steps),
             AutoSoftRamp(channel(from, 1), channel(to, 1), steps),
             AutoSoftRamp(channel(from, 0), channel(to, 0), steps));
}

// The window's two swatches are emptied on every way out of the dialog.
void ClearRangeSwatches() {
    ShadeRect(128, 78, 136, 85, SHADE_DARK);
    ShadeRect(104, 78, 112, 85, SHADE_DARK);
    DrawBox(128, 78, 136, 85, 7);
    DrawBox(104, 78, 112, 85, 7);
    MouseCall(MOUSE_SHOW);
    PauseShort();
}

}  // namespace

void RunSoftenDialog() {
    PaletteEditorState& state = paletteState;
    ValueField fields[FIELD_COUNT] = {StepField(FIELD_ROWS[0], true),  StepField(FIELD_ROWS[1], false),
                                      StepField(FIELD_ROWS[2], false), StartField(FIELD_ROWS[0]),
                                      StartField(FIELD_ROWS[1]),       StartField(FIELD_ROWS[2])};
    const char* const labels[3] = {"Blue Modifier", "Red Modifier", "Green Modifier"};
    const DialogFrame frame(labels, "ENTER_Accept  F1_AutoSoft", "ENTER         F1", fields, FIELD_COUNT);

    for (;;) {
        PollMouse();
        state.lastKey = ReadKey();
        for (ValueField& field : fields)
            if (FieldClicked(field)) EditField(field);

        if (state.lastKey == KEY_F1 || LeftClickIn(162, 206, 132, 139)) {
            // The colours change before the dialog is taken away.
            ApplyAutoSoft();
            MouseCall(MOUSE_HIDE);
            frame.Close();
            PauseShort();
            break;
        }
        if (state.lastKey == KEY_ENTER || LeftClickIn(106, 154, 132, 139)) {
            PauseShort();
            MouseCall(MOUSE_HIDE);
            frame.Close();
            ApplyStepRamp(fields);
            break;
        }
        if (state.lastKey == KEY_ESC || mouseState.buttons == 2) {
            MouseCall(MOUSE_HIDE);
            frame.Close();
            // As in the modify dialog, the cancelling click is used up here.
            ConsumeButtons();
            PauseShort();
            break;
        }
    }
    ClearRangeSwatches();
}
