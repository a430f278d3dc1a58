// palette_editor.h -- F5: the palette editor window.
#pragma once

// Called by the main loop with the pointer hidden, only while an object
// exists; returns with the screen as it was and the pointer hidden.
void RunPaletteEditor();
