// quit_dialog.h -- the question before the program ends.
#pragma once

// Esc or "ESC#End": asks "Want to quit Quaderna". Yes (Enter, or a left click
// on "ENTER#Yes") fades out and ends the program; no (Esc, the right button, or
// a left click on "ESC#No") puts the screen back and returns. Called with the
// pointer shown; handles the pointer itself.
void QuitDialog();
