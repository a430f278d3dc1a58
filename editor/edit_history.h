// edit_history.h -- undo and redo on the editing screen: the commands' changes
// recorded as steps in undoHistory, Ctrl+Z and Ctrl+Y, and objectModified.
//
// One step per user action: a click, a space or backspace (every floor of
// the range), a drag from press to release, a Setup, a load, a palette
// session that changed colours. The Setup or load that makes the first
// object of the run is no step, so undo never goes back to no object.
#pragma once

#include <string>

#include "dialogs/load_dialog.h"

// SetCells and EraseCells write every cell through this: the cell of the
// object gets value, and the change goes into the open edit.
void WriteEditedCell(int x, int y, int floor, int value);

// The main loop calls this at the start of every pass, with the key and the
// buttons it read: the open edit ends unless the pass goes on with the press
// that made it (no key, the same buttons still down).
void EndEditUnlessDragging(const std::string& key, int buttons);
// Ends the open edit: what it changed becomes one step. The main loop calls
// it after every pass in which a key was read.
void EndEdit();

// F1, F2, F4 and F5 as the main loop runs them (pointer hidden): the command,
// then its step or the change of objectModified. A save, a load and a Setup
// make the object as it then is the history's clean point; a save does so,
// and shows the title without its mark, as soon as the file is written.
void LoadWithHistory(ShowLoadedObject showObject);
void SaveWithHistory();
void SetupWithHistory();
void PaletteWithHistory();

// Ctrl+Z and Ctrl+Y, with an object and the pointer hidden. Undo puts the
// newest step's old values back, Redo the newest undone step's new values;
// with nothing to undo or redo they change nothing at all. A cell step
// redraws what the edit redrew: the rows of its floors in the front and side
// views, and the floor-view boxes of its cells at or below the floor the
// floor view shows; the current floor, range and colour stay. A Setup or a
// load step redraws the whole editing screen, as a load does (a Setup done
// again, as a Setup does), and puts back currentFileName and
// objectOwnsFileName with the object. A palette step puts its colours into the colour
// table, where the screen shows them at the next present. objectModified
// is false after either exactly when it arrives at the clean point (the
// object as last saved, loaded or set up, under the same name), true else.
void UndoCommand();
void RedoCommand();
