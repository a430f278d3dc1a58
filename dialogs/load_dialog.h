// load_dialog.h -- F1: choose an object file from a list and load it.
#pragma once

// Called by the main loop with the pointer hidden, with or without an object.
// The user edits the search pattern (default: DATA\*.3MP below the current
// directory) and picks a file from the list. A good file replaces the object,
// its colours (entries 47..71) and currentFileName, and the editing screen is
// drawn afresh by showObject, which the editor gives. A cancel, an empty
// search or a refused file (wrong format, unreadable) changes nothing: its
// message waits on the prompt line and the screen is put back as it was.
// Returns with the pointer shown; true when an object was loaded.
using ShowLoadedObject = void (*)();
bool LoadDialog(ShowLoadedObject showObject);
