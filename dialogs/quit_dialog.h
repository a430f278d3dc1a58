// quit_dialog.h -- the question before the program ends.
#pragma once

// Esc or "ESC#End": asks "Want to quit Quaderna". Yes (Enter, or a left click
// on "ENTER#Yes") fades out and ends the program; no (Esc, the right button, or
// a left click on "ESC#No") puts the screen back and returns. With unsaved
// true (the object changed since it was last saved, loaded or set up) the
// window also says "object not saved !" in yellow under the question. Called
// with the pointer shown; handles the pointer itself.
void QuitDialog(bool unsaved);
