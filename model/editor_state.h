// editor_state.h -- the editor's one object and its editor-wide editing state.
//
// Plain global data, owned by the editor for the whole run and read by its
// commands and dialogs. Programs without the editor never touch these.
#pragma once

#include <cstdint>
#include <string>

#include "model/object_model.h"
#include "model/undo_history.h"

struct EditorState {
    int16_t currentFloor;      // 0..27, shown in the floor view
    int16_t rangeFloor;        // other end of the floor range; equal: no range
    int16_t currentColour;     // 0 until the first object, then 1..25
    int16_t frontMarkerFloor;  // floor where the front-view markers stand
    int16_t sideMarkerFloor;   // the same for the side view
    int16_t floorViewFloor;    // the floor the floor view last showed whole
};

extern ObjectModel objectModel;
extern EditorState editorState;

// The path of the object last loaded or saved, in the program's own form
// ("\" separators); empty at start-up and after a rejected load.
extern std::string currentFileName;
// True while the object is the file currentFileName names: a load and a
// save make it so, and a Setup ends it, since its new object is no file's
// though its name stays on offer. Saving again under that name asks nothing
// only while this holds.
extern bool objectOwnsFileName;

// The steps of the object that Ctrl+Z and Ctrl+Y undo and redo; nothing but
// the end of the program clears it.
extern UndoHistory undoHistory;
// True once a step or an undo or redo changed the object's cells or colours,
// until the next save, load or Setup.
extern bool objectModified;
