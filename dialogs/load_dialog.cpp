// load_dialog.cpp -- LoadDialog (not written yet: does nothing).
#include "dialogs/load_dialog.h"

void LoadDialog() {}
