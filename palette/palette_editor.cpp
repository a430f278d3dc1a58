// palette_editor.cpp -- RunPaletteEditor: the panel, its main pass and the
// strip's selection frame.
#include "palette/palette_editor.h"

#include <string>

#include "palette/modify_dialog.h"
#include "palette/palette_state.h"
#include "palette/soften_dialog.h"
#include "platform/colours.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "ui/field_value.h"
#include "ui/modal_window.h"
#include "ui/panels.h"
#include "ui/screen_layout.h"
#include "ui/text_renderer.h"

namespace {

constexpr ScreenRect PALETTE_PANEL = {52, 61, 268, 100};
// The frame starts a row above the shaded panel.
constexpr ScreenRect PALETTE_FRAME = {52, 60, 268, 100};
constexpr int GREY = 7;
constexpr int WHITE = 15;

// The strip box of entry e spans columns 8e - 312 .. 8e - 305 and rows 65..71.
int StripBoxLeft(int entry) { return 8 * entry - 312; }
constexpr int STRIP_TOP = 65;
constexpr int STRIP_BOTTOM = 71;

void FillStripBox(int entry) { FillBox(StripBoxLeft(entry), STRIP_TOP, StripBoxLeft(entry) + 7, STRIP_BOTTOM, entry); }

void DrawLargeSwatch() { FillBox(240, 78, 263, 95, paletteState.selectedEntry); }

// The "from" and "to" swatches: filled with the entry, framed in grey.
void FillRangeSwatch(int left, int entry) {
    FillBox(left, 78, left + 8, 85, entry);
    DrawBox(left, 78, left + 8, 85, GREY);
}
constexpr int FROM_SWATCH_LEFT = 104;
constexpr int TO_SWATCH_LEFT = 128;

// The strip under the pointer. Box k spans the real columns 56 + 8k to
// 64 + 8k; the old program took 46 + (mx - 60) / 8 to the nearest integer,
// halves to the even one, so a click on an exact border (mx = 64 + 8k)
// goes to whichever of k and k + 1 is even: 64 selects 46, 72 selects 48.
int StripEntryUnderPointer() {
    const double column = PointerColumn();
    return STRIP_FIRST_ENTRY + RoundHalfEven((column - 60) / 8);
}

// Texts drawn twice: spaces have no glyph, so the grey text shows through
// the blanks of the white one and only the key names come out white.
void DrawPanelContents() {
    for (int entry = STRIP_FIRST_ENTRY; entry <= STRIP_LAST_ENTRY; ++entry) FillStripBox(entry);
    PrintText(52, 78, " Soften                  ", GREY);
    PrintText(52, 78, "        from    to", WHITE);
    PrintText(52, 88, " TAB_Modify", GREY);
    PrintText(52, 88, " TAB", WHITE);
    DrawLargeSwatch();
    DrawBox(FROM_SWATCH_LEFT, 78, FROM_SWATCH_LEFT + 8, 85, GREY);
    DrawBox(TO_SWATCH_LEFT, 78, TO_SWATCH_LEFT + 8, 85, GREY);
}

void Select(int entry) {
    MouseCall(MOUSE_HIDE);
    paletteState.selectedEntry = entry;
    DrawLargeSwatch();
    MarkStripColour(entry);
    MouseCall(MOUSE_SHOW);
}

}  // namespace

void MarkStripColour(int entry) {
    FillStripBox(paletteState.stripMarkEntry);
    DrawBox(StripBoxLeft(entry), STRIP_TOP, StripBoxLeft(entry) + 7, STRIP_BOTTOM, WHITE);
    paletteState.stripMarkEntry = entry;
}

void RunPaletteEditor() {
    PaletteEditorState& state = paletteState;
    const ModalWindow window;
    window.Shade(PALETTE_PANEL, SHADE_DARK);
    window.Frame(PALETTE_FRAME);
    window.BackdropFromWindow();
    // The mark starts on 47 although 46 is selected: the first mark fills
    // box 47 with its own colour (a frame never drawn) and frames 46.
    state.selectedEntry = STRIP_FIRST_ENTRY;
    state.stripMarkEntry = STRIP_FIRST_ENTRY + 1;
    state.softenFrom = 0;
    DrawPanelContents();
    MarkStripColour(STRIP_FIRST_ENTRY);
    MouseCall(MOUSE_SHOW);

    for (;;) {
        PollMouse();
        state.lastKey = ReadKey();
        // Each test reads the pointer as it is now, since a dialog of an
        // earlier test may have changed the button state.
        if (state.lastKey == KEY_LEFT && state.selectedEntry > STRIP_FIRST_ENTRY) Select(state.selectedEntry - 1);
        if (state.lastKey == KEY_RIGHT && state.selectedEntry < STRIP_LAST_ENTRY) Select(state.selectedEntry + 1);
        if (LeftClickIn(56, 260, 66, 70)) Select(StripEntryUnderPointer());
        if (state.lastKey == KEY_TAB || LeftClickIn(56, 172, 89, 96)) {
            MouseCall(MOUSE_HIDE);
            RunModifyDialog();  // shows the pointer itself
        }
        if (LeftClickIn(84, 112, 79, 85)) {
            MouseCall(MOUSE_HIDE);
            state.softenFrom = state.selectedEntry;
            FillRangeSwatch(FROM_SWATCH_LEFT, state.softenFrom);
            MouseCall(MOUSE_SHOW);
        }
        // The "from" and "to" areas overlap at 100 < mx < 112; a click there
        // has just set "from", so softenFrom < selectedEntry fails and only
        // "from" is taken. The range must run upwards.
        if (state.softenFrom > 0 && LeftClickIn(100, 137, 79, 85) && state.softenFrom < state.selectedEntry) {
            MouseCall(MOUSE_HIDE);
            state.softenTo = state.selectedEntry;
            FillRangeSwatch(TO_SWATCH_LEFT, state.softenTo);
            RunSoftenDialog();  // shows the pointer itself
        }
        // The key may be the one that closed a dialog in this pass: a dialog
        // ended with Enter or Esc closes the window too. A dialog ended with
        // the mouse does not, nor does a right-click cancel, which has
        // cleared the buttons.
        if (mouseState.buttons == 2 || state.lastKey == KEY_ESC || state.lastKey == KEY_ENTER) break;
    }

    MouseCall(MOUSE_HIDE);
    window.Close();  // the window's end gives the text backdrop back to the background
}
