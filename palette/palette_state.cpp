// palette_state.cpp -- the one PaletteEditorState of the run.
#include "palette/palette_state.h"

PaletteEditorState paletteState = {STRIP_FIRST_ENTRY, STRIP_FIRST_ENTRY + 1, 0, STRIP_FIRST_ENTRY, ""};
