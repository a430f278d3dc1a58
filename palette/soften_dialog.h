// soften_dialog.h -- the palette editor's soften dialog: a colour ramp over
// the entries paletteState.softenFrom .. softenTo.
#pragma once

// Called by the palette editor's main pass (a click on "to") with the
// pointer hidden and softenFrom < softenTo, both within 46..71. Enter or a
// click on "ENTER_Accept" fills the range with the stepped ramp of the
// fields; F1 or a click on "F1_AutoSoft" blends evenly from the colour of
// softenFrom to the colour of softenTo; Esc or the right button changes no
// colour and clears mouseState.buttons. Every channel written lies in 0..63.
// Reads its keys into paletteState.lastKey. On every way out it puts back
// the area under the dialog, clears the window's "from" and "to" swatches
// (softenFrom keeps its value) and returns with the pointer shown.
void RunSoftenDialog();
