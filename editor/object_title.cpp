// object_title.cpp -- the display's title for the object being edited, and the
// pointer's cell in it.
#include "editor/object_title.h"

#include "editor/pointer_areas.h"
#include "model/editor_state.h"
#include "objfile/host_path.h"
#include "platform/mouse.h"
#include "platform/screen.h"

namespace {

// The cell the title names now; none while the pointer is off the floor view.
std::optional<TitleCell> titleCell;

}  // namespace

std::string ObjectTitle(bool objectPresent, const std::string& fileName, bool modified,
                        const std::optional<TitleCell>& cell) {
    if (!objectPresent) return "Quaderna";
    // The program's names may hold code page bytes typed into a field, or
    // whatever a listed file's name held; the window wants UTF-8.
    std::string name = FinalComponent(fileName);
    for (char& c : name)
        if (c < ' ' || c > '~') c = '?';
    if (name.empty()) name = "new object";
    std::string title = name + (modified ? " *" : "");
    if (cell)
        title += " \u2014 " + std::to_string(cell->column) + ", " + std::to_string(cell->row) + ", floor " +
                 std::to_string(cell->height);
    return title + " \u2014 Quaderna";
}

std::optional<TitleCell> PointerTitleCell() {
    if (objectModel.objectPresent != 1) return std::nullopt;
    const double x = PointerColumn();
    if (!InFloorViewInclusive(x, mouseState.y)) return std::nullopt;
    return TitleCell{.column = PointerCellX(x),
                     .row = PointerCellY(mouseState.y),
                     .height = GROUND_FLOOR - editorState.currentFloor};
}

void ShowObjectTitle() {
    SetDisplayTitle(ObjectTitle(objectModel.objectPresent == 1, currentFileName, objectModified, titleCell));
}

void FollowPointerInTitle() {
    const std::optional<TitleCell> cell = PointerTitleCell();
    if (cell == titleCell) return;
    titleCell = cell;
    ShowObjectTitle();
}

void LeavePointerOutOfTitle() {
    if (!titleCell) return;
    titleCell.reset();
    ShowObjectTitle();
}
