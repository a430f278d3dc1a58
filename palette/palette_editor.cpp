// palette_editor.cpp -- RunPaletteEditor (not written yet: does nothing).
#include "palette/palette_editor.h"

void RunPaletteEditor() {}
