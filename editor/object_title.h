// object_title.h -- the display's title for the object being edited, and the
// floor-view cell under the pointer that it names.
#pragma once

#include <optional>
#include <string>

// A floor-view cell as the title names it: its column and row, counted from 0
// as the "g" command takes them, and the height of the current floor, 0 the
// ground to 27, as the height bar shows it.
struct TitleCell {
    int column = 0;
    int row = 0;
    int height = 0;
    bool operator==(const TitleCell&) const = default;
};

// "Quaderna" while there is no object; then the object's file name (the last
// part of fileName, or "new object" while it has none), " *" while it has
// unsaved changes, the cell when there is one, and " — Quaderna", as desktop
// editors write it: "CAR.3MP * — Quaderna", "HOUSE.3MP — 5, 3, floor 2 —
// Quaderna". Bytes of the name that are no printable ASCII show as "?", so
// the title is always valid UTF-8.
std::string ObjectTitle(bool objectPresent, const std::string& fileName, bool modified,
                        const std::optional<TitleCell>& cell = std::nullopt);

// The cell under the pointer: inside the floor view by its inclusive test
// (where space, "b" and Ctrl+V take the pointer's cell), with an object. None
// elsewhere. Plain arithmetic on the pointer and the editing state.
std::optional<TitleCell> PointerTitleCell();

// Sets the display's title from the editor's object, its currentFileName and
// objectModified, and the cell FollowPointerInTitle last took. The main loop
// calls it after every pass that ran commands.
void ShowObjectTitle();

// Takes the pointer's cell afresh and sets the title again only when that
// cell differs from the one the title names, so a pointer moving inside one
// cell, or anywhere off the floor view, costs no title. The main loop calls
// it at every poll.
void FollowPointerInTitle();

// The title names no cell until the next FollowPointerInTitle: the menu's
// windows and fields take the screen from the floor view while they are open.
void LeavePointerOutOfTitle();
