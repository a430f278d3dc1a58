// save_dialog.h -- F2: save the object under a typed name.
#pragma once

// Called by the main loop with the pointer hidden, only while an object exists.
void SaveDialog();
