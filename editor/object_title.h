// object_title.h -- the display's title for the object being edited.
#pragma once

#include <string>

// "Quaderna" while there is no object; then the object's file name (the last
// part of fileName, or "new object" while it has none), " *" while it has
// unsaved changes, and " — Quaderna", as desktop editors write it:
// "CAR.3MP * — Quaderna". Bytes of the name that are no printable ASCII show
// as "?", so the title is always valid UTF-8.
std::string ObjectTitle(bool objectPresent, const std::string& fileName, bool modified);

// Sets the display's title from the editor's object, its currentFileName and
// objectModified. The main loop calls it after every pass that ran commands.
void ShowObjectTitle();
