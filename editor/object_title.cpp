// object_title.cpp -- the display's title for the object being edited.
#include "editor/object_title.h"

#include "model/editor_state.h"
#include "objfile/host_path.h"
#include "platform/screen.h"

std::string ObjectTitle(bool objectPresent, const std::string& fileName, bool modified) {
    if (!objectPresent) return "Quaderna";
    // The program's names may hold code page bytes typed into a field, or
    // whatever a listed file's name held; the window wants UTF-8.
    std::string name = FinalComponent(fileName);
    for (char& c : name)
        if (c < ' ' || c > '~') c = '?';
    if (name.empty()) name = "new object";
    return name + (modified ? " *" : "") + " \u2014 Quaderna";
}

void ShowObjectTitle() {
    SetDisplayTitle(ObjectTitle(objectModel.objectPresent == 1, currentFileName, objectModified));
}
