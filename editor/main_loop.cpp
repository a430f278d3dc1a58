// main_loop.cpp -- MainLoop and its command table: the menu commands F1..F6
// and Esc, then the editing commands of the editing screen.
#include "editor/main_loop.h"

#include "dialogs/info_screen.h"
#include "dialogs/quit_dialog.h"
#include "editor/box_commands.h"
#include "editor/edit_history.h"
#include "editor/editing_screen.h"
#include "editor/keyboard_commands.h"
#include "editor/mouse_editing.h"
#include "editor/object_title.h"
#include "editor/pointer_areas.h"
#include "editor/preview_command.h"
#include "editor/selection.h"
#include "editor/selection_overlay.h"
#include "model/editor_state.h"
#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "ui/screen_layout.h"

namespace {

// A click on a menu label: the left button alone on the bottom line, the
// pointer's real column strictly between the label's bounds.
bool MenuClick(const MenuSpan& span) {
    const double x = PointerColumn();
    return mouseState.buttons == 1 && mouseState.y > MENU_CLICK_BELOW && x > span.left && x < span.right;
}

bool HasObject() { return objectModel.objectPresent == 1; }

void Hidden(void (*command)()) {
    MouseCall(MOUSE_HIDE);
    command();
    MouseCall(MOUSE_SHOW);
}

// A menu command that opens a window over the screen. The click that closed
// it (a right click on the quit dialog, any button on the info screen, the
// click after "saved") is used up with it: the editing entries later in the
// same pass must not take it for a click on the floor view underneath. While
// it is open the title names no cell; the pass's end takes the pointer again.
void MenuCommand(void (*command)()) {
    LeavePointerOutOfTitle();
    Hidden(command);
    ConsumeButtons();
}

bool IsArrow(const std::string& key) { return key == KEY_UP || key == KEY_DOWN || key == KEY_LEFT || key == KEY_RIGHT; }

bool IsLetter(const std::string& key, char lower) {
    return key.size() == 1 && (key[0] == lower || key[0] == lower - 'a' + 'A');
}

// The selection's keys that give the pointer's cell take it as space does.
bool ObjectKey(const std::string& key, const std::string& wanted) { return HasObject() && key == wanted; }
bool ObjectLetter(const std::string& key, char lower) { return HasObject() && IsLetter(key, lower); }

// The pointer, as each test reads it afresh.
bool InFloorStrict() { return InFloorViewStrict(PointerColumn(), mouseState.y); }
bool InFloorInclusive() { return InFloorViewInclusive(PointerColumn(), mouseState.y); }

// --- The menu ------------------------------------------------------------

// A load draws the editing screen of the new object as a load does: lower-case
// labels and every floor's rows.
void ShowLoadedObject() { RedrawEditorScreenParts(LABELS_LOWER_CASE, true); }
void Load() { LoadWithHistory(ShowLoadedObject); }

void Preview() {
    MouseCall(MOUSE_HIDE);
    PauseShort();
    ConsumeButtons();
    RunPreview();
    PauseShort();
    ConsumeButtons();
    MouseCall(MOUSE_SHOW);
}

void Quit() {
    LeavePointerOutOfTitle();
    QuitDialog(objectModified);  // it handles the pointer itself
    ConsumeButtons();
}

// --- The rows ------------------------------------------------------------

// One command: when test holds for the key read this pass, action runs.
struct Command {
    bool (*test)(const std::string& key);
    void (*action)(const std::string& key);
    // The action draws nowhere the selection's overlay lies, so the overlay
    // stays in sight while it runs (F3 turns the preview until a key).
    bool keepsOverlay = false;
};

// Every row whose test holds runs, in this order. Save, preview and the
// palette need an object, for the key and the click alike; so does every
// editing command but the arrows. Each test reads the pointer afresh, since an
// earlier action may have moved it or cleared the buttons (PrintText does).
const Command COMMANDS[] = {
    // The menu.
    {[](const std::string& key) { return key == KEY_F1 || MenuClick(MENU_LOAD); },
     [](const std::string&) { MenuCommand(Load); }},
    {[](const std::string& key) { return HasObject() && (key == KEY_F2 || MenuClick(MENU_SAVE)); },
     [](const std::string&) { MenuCommand(SaveWithHistory); }},
    {[](const std::string& key) { return HasObject() && (key == KEY_F3 || MenuClick(MENU_PREVIEW)); },
     [](const std::string&) { Preview(); }, true},
    {[](const std::string& key) { return key == KEY_F4 || MenuClick(MENU_SETUP); },
     [](const std::string&) { MenuCommand(SetupWithHistory); }},
    {[](const std::string& key) { return HasObject() && (key == KEY_F5 || MenuClick(MENU_PALETTE)); },
     [](const std::string&) { MenuCommand(PaletteWithHistory); }},
    {[](const std::string& key) { return key == KEY_F6 || MenuClick(MENU_INFO); },
     [](const std::string&) { MenuCommand(InfoScreen); }},
    {[](const std::string& key) { return key == KEY_ESC || MenuClick(MENU_END); }, [](const std::string&) { Quit(); }},

    // The editing screen. The arrows move the pointer with or without an object.
    {IsArrow, MovePointerByKey, true},
    {[](const std::string& key) { return HasObject() && IsLetter(key, 'g'); }, [](const std::string&) { GotoCell(); }},
    {[](const std::string& key) { return HasObject() && IsLetter(key, 's') && InFloorStrict(); },
     [](const std::string&) { PickColour(); }},
    {[](const std::string& key) {
         return HasObject() &&
                ((key == KEY_SPACE && InFloorInclusive()) || (mouseState.buttons == 1 && InFloorStrict()));
     },
     [](const std::string&) { Hidden(SetCells); }},
    {[](const std::string& key) {
         return HasObject() &&
                ((key == KEY_BACKSPACE && InFloorInclusive()) || (mouseState.buttons == 2 && InFloorStrict()));
     },
     [](const std::string&) { Hidden(EraseCells); }},
    // The side view reacts to any pass with a key or a button, so a key with
    // the pointer there selects that floor before the key's own action.
    {[](const std::string&) {
         return HasObject() && (InFrontView(PointerColumn(), mouseState.y, mouseState.buttons) ||
                                InSideView(PointerColumn(), mouseState.y));
     },
     [](const std::string&) { Hidden(SelectFloorUnderPointer); }},
    {[](const std::string&) {
         return HasObject() && mouseState.buttons == 1 &&
                InHeightBar(PointerColumn(), mouseState.y, mouseState.buttons);
     },
     [](const std::string&) { Hidden(SelectFloorUnderPointer); }},
    {[](const std::string&) {
         return HasObject() && mouseState.buttons == 2 &&
                InHeightBar(PointerColumn(), mouseState.y, mouseState.buttons);
     },
     [](const std::string&) { Hidden(SetRangeUnderPointer); }},
    {[](const std::string& key) { return HasObject() && key == KEY_PGUP && editorState.currentFloor > 0; },
     [](const std::string&) { FloorUp(); }},
    {[](const std::string& key) { return HasObject() && key == KEY_PGDN && editorState.currentFloor < GROUND_FLOOR; },
     [](const std::string&) { FloorDown(); }},
    {[](const std::string& key) { return HasObject() && key == KEY_CTRL_PGUP && editorState.rangeFloor > 0; },
     [](const std::string&) { RangeEndUp(); }},
    {[](const std::string& key) {
         return HasObject() && key == KEY_CTRL_PGDN && editorState.rangeFloor < GROUND_FLOOR;
     },
     [](const std::string&) { RangeEndDown(); }},
    {[](const std::string&) { return HasObject() && InPaletteBar(PointerColumn(), mouseState.y, mouseState.buttons); },
     [](const std::string&) { Hidden(SelectColourUnderPointer); }},
    {[](const std::string& key) { return HasObject() && key == KEY_HOME && editorState.currentColour > 1; },
     [](const std::string&) { ColourUp(); }},
    {[](const std::string& key) { return HasObject() && key == KEY_END && editorState.currentColour < COLOUR_COUNT; },
     [](const std::string&) { ColourDown(); }},

    // The selection and the commands over it (or over the whole base).
    {[](const std::string& key) { return ObjectLetter(key, 'b') && InFloorInclusive(); },
     [](const std::string&) { MarkBoxCorner(); }},
    {[](const std::string& key) { return ObjectLetter(key, 'n'); }, [](const std::string&) { RemoveSelection(); }},
    {[](const std::string& key) { return ObjectKey(key, KEY_CTRL_C); }, [](const std::string&) { CopyCommand(); }},
    {[](const std::string& key) { return ObjectKey(key, KEY_CTRL_X); }, [](const std::string&) { Hidden(CutCommand); }},
    {[](const std::string& key) { return ObjectKey(key, KEY_CTRL_V); },
     [](const std::string&) { Hidden(PasteCommand); }},
    {[](const std::string& key) { return ObjectKey(key, KEY_DEL); }, [](const std::string&) { Hidden(EmptyCommand); }},
    {[](const std::string& key) { return ObjectLetter(key, 'f'); }, [](const std::string&) { Hidden(FillCommand); }},
    {[](const std::string& key) { return ObjectLetter(key, 'p'); }, [](const std::string&) { Hidden(PourCommand); }},
    {[](const std::string& key) { return ObjectLetter(key, 'c'); },
     [](const std::string&) { Hidden(RecolourCommand); }},
    {[](const std::string& key) { return ObjectKey(key, "m"); },
     [](const std::string&) { Hidden(MirrorColumnsCommand); }},
    {[](const std::string& key) { return ObjectKey(key, "M"); }, [](const std::string&) { Hidden(MirrorRowsCommand); }},
    {[](const std::string& key) { return ObjectLetter(key, 'v'); },
     [](const std::string&) { Hidden(FlipFloorsCommand); }},
    {[](const std::string& key) { return ObjectKey(key, "r"); },
     [](const std::string&) { Hidden([] { TurnCommand(Turn::CLOCKWISE); }); }},
    {[](const std::string& key) { return ObjectKey(key, "R"); },
     [](const std::string&) { Hidden([] { TurnCommand(Turn::COUNTER_CLOCKWISE); }); }},
    {[](const std::string& key) { return ObjectKey(key, KEY_CTRL_LEFT); },
     [](const std::string&) { Hidden([] { MoveCommand(-1, 0); }); }},
    {[](const std::string& key) { return ObjectKey(key, KEY_CTRL_RIGHT); },
     [](const std::string&) { Hidden([] { MoveCommand(1, 0); }); }},
    {[](const std::string& key) { return ObjectKey(key, KEY_CTRL_UP); },
     [](const std::string&) { Hidden([] { MoveCommand(0, -1); }); }},
    {[](const std::string& key) { return ObjectKey(key, KEY_CTRL_DOWN); },
     [](const std::string&) { Hidden([] { MoveCommand(0, 1); }); }},

    // Undo and redo, last: the keys' own rows above have nothing to do.
    {[](const std::string& key) { return HasObject() && key == KEY_CTRL_Z; },
     [](const std::string&) { Hidden(UndoCommand); }},
    {[](const std::string& key) { return HasObject() && key == KEY_CTRL_Y; },
     [](const std::string&) { Hidden(RedoCommand); }},
};

}  // namespace

void RunCommandTable(const std::string& key) {
    // The selection's overlay comes off before the first command draws, and
    // goes back over whatever the pass has drawn.
    bool lifted = false;
    for (const Command& command : COMMANDS) {
        if (!command.test(key)) continue;
        if (!lifted && !command.keepsOverlay) {
            LiftSelectionOverlay();
            lifted = true;
        }
        command.action(key);
    }
    // A key's edit (space, backspace, a selection command) is a step of its own.
    if (!key.empty()) EndEdit();
    LaySelectionOverlay();
    // The pass may have moved the pointer, changed the floor or the base.
    FollowPointerInTitle();
    ShowObjectTitle();
}

void MainLoop() {
    for (;;) {
        PollMouse();
        const std::string key = ReadKey();
        // A drag is one step from press to release.
        EndEditUnlessDragging(key, mouseState.buttons);
        if (key.empty() && mouseState.buttons == 0) {
            // A pointer moving over the floor view: its cell in the title.
            FollowPointerInTitle();
            continue;
        }
        RunCommandTable(key);
    }
}
