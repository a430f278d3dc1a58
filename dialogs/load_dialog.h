// load_dialog.h -- F1: choose an object file from a list and load it.
#pragma once

// Called by the main loop with the pointer hidden, with or without an object.
void LoadDialog();
