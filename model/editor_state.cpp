// editor_state.cpp -- the editor's object and editing state.
#include "model/editor_state.h"

ObjectModel objectModel = {};
EditorState editorState = {};
std::string currentFileName;
bool objectOwnsFileName = false;
UndoHistory undoHistory;
bool objectModified = false;
