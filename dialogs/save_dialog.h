// save_dialog.h -- F2: save the object under a typed name.
#pragma once

// Called by the main loop with the pointer hidden, only while an object
// exists. Offers currentFileName (or DATA\NONAME.3MP below the current
// directory), asks before replacing an existing file that is not this
// object's (objectOwnsFileName), writes the object and its colours, and on
// success keeps the name, upper-cased, in currentFileName, now the object's.
// The object is never changed; a refused name or a failed write gives its
// message and leaves currentFileName as before (an empty name leaves it
// empty). Returns with the pointer shown or hidden once; the main loop shows
// it. True when the object was written.
//
// written, when given, is called the moment the file is whole on disk, with
// currentFileName the saved name, before the saved message waits for a key:
// the caller's marks of unsaved work go then, not a key later.
using SavedHook = void (*)();
bool SaveDialog(SavedHook written = nullptr);
