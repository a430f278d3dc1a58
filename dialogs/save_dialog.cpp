// save_dialog.cpp -- SaveDialog (not written yet: does nothing).
#include "dialogs/save_dialog.h"

void SaveDialog() {}
