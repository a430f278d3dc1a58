// modify_dialog.h -- the palette editor's modify dialog: the blue, red and
// green of the selected entry.
#pragma once

// Called by the palette editor's main pass (Tab, or a click on
// "TAB_Modify") with the pointer hidden. Edits paletteState.selectedEntry:
// Enter or a click on "ENTER_Accept" sets that one colour-table entry to the
// three fields' values (each 0..63); Esc or the right button leaves every
// colour as it was and clears mouseState.buttons. Reads its keys into
// paletteState.lastKey. Returns with the area under the dialog put back and
// the pointer shown.
void RunModifyDialog();
