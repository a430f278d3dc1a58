// palette_editor.h -- F5: the palette editor window, a strip of the entries
// 46..71 with the modify and soften dialogs behind it.
#pragma once

// Called by the main loop with the pointer hidden, only while an object
// exists. Opens the panel over the editing screen with entry 46 selected and
// no "from" chosen, and runs until the right button, Esc or Enter (also the
// Esc or Enter that closed one of its dialogs). Colour changes go straight
// into the display's colour table and stay there. Returns with the screen
// as it was (in the new colours), the text backdrop BackgroundImage and the
// pointer hidden.
void RunPaletteEditor();

// Moves the strip's white frame from paletteState.stripMarkEntry to the box
// of entry (46..71), which becomes stripMarkEntry. Only while the palette
// editor is open, with the pointer hidden.
void MarkStripColour(int entry);
