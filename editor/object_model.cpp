// object_model.cpp -- the editor-wide object and editing state.
#include "editor/object_model.h"

#include <cstring>

ObjectModel objectModel = {};
EditorState editorState = {};
std::string currentFileName;

void ClearAllCells() { std::memset(objectModel.cells, 0, sizeof objectModel.cells); }
