#!/bin/bash
# window_smoke.sh -- drives the editor's real window under a virtual X server.
#
# Usage: window_smoke.sh QUADERNA_BINARY FONT_FILE
# Opens the info screen (F6) and checks that the window shows it and that Esc
# puts the screen back pixel for pixel (screen shots need xwd or ImageMagick's
# import; without them only the keys are driven); opens the quit dialog with
# Esc, answers no with Esc; makes an object, sets a cell with a click and
# undoes and redoes it with Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z, checking the
# screens and the title; moves, cuts and pastes it with the Ctrl keys; then
# answers the quit dialog yes with Enter, after which the editor must end
# with status 0. Exits 77 (skipped) when Xvfb or xdotool is not installed.
set -u
binary=$(realpath "$1")
font=$(realpath "$2")
source "$(dirname "$0")/window_lib.sh"
need_tools Xvfb xdotool

# press KEYS differ|equal REFERENCE MESSAGE: the keys, then the screen must
# come to differ from (or equal) the reference shot, else MESSAGE fails.
press() {
    xdotool key --delay 12 $1
    wait_screen "$2" "$3" || fail "$4"
}

start_xvfb
start_editor run
if can_shoot; then shot "$work/editing"; fi

xdotool key --delay 12 F6
if can_shoot; then
    wait_screen differ "$work/editing" || fail "F6 did not show the info screen"
else
    sleep 1
fi
xdotool key --delay 12 Escape
if can_shoot; then
    wait_screen equal "$work/editing" || fail "the info screen did not put the screen back"
else
    sleep 1
fi
alive || fail "Esc on the info screen ended the editor"

xdotool key --delay 12 Escape  # the quit dialog
if can_shoot; then
    wait_screen differ "$work/editing" || fail "Esc did not open the quit dialog"
else
    sleep 1
fi
xdotool key --delay 12 Escape  # no
if can_shoot; then
    wait_screen equal "$work/editing" || fail "No did not close the quit dialog"
else
    sleep 1
fi
alive || fail "No in the quit dialog ended the editor"

# Undo and redo by the keys: a new object, a click on one of its cells, then
# Ctrl+Z brings back the screen before it, Ctrl+Y and Ctrl+Shift+Z the
# edited one, and the title carries the unsaved mark (after the name of the
# cell under the pointer).
xdotool key --delay 12 F4 8 Return 8 Return
eval "$(xdotool getwindowgeometry --shell "$window")"
cell_x=$(( (191 * WIDTH + WIDTH / 2) / 320 ))  # floor-view cell (1, 2)
cell_y=$(( (20 * HEIGHT + HEIGHT / 2) / 200 ))
xdotool mousemove --window "$window" "$cell_x" "$cell_y"
sleep 1
[ "$(xdotool getwindowname "$window")" = "new object — 1, 2, floor 0 — Quaderna" ] ||
    fail "no title for the new object and the pointer's cell"
if can_shoot; then
    shot "$work/object"
    xdotool click 1
    wait_screen differ "$work/object" || fail "the click set no cell"
    sleep 0.3
    shot "$work/edited"
    press "ctrl+z" equal "$work/object" "Ctrl+Z did not bring back the screen before the click"
    press "ctrl+y" equal "$work/edited" "Ctrl+Y did not bring back the edited screen"
    press "ctrl+z ctrl+shift+z" equal "$work/edited" "Ctrl+Shift+Z did not redo"
    [ "$(xdotool getwindowname "$window")" = "new object * — 1, 2, floor 0 — Quaderna" ] ||
        fail "no unsaved mark in the title"
    # The selection's keys with Ctrl, on the whole floor: Ctrl+Right moves
    # the cell and Ctrl+Left back; Ctrl+X empties the floor and Ctrl+V
    # pastes it one cell right and two down of where it was, each undone.
    press "ctrl+Right" differ "$work/edited" "Ctrl+Right did not move the cell"
    press "ctrl+Left" equal "$work/edited" "Ctrl+Left did not move the cell back"
    press "ctrl+x" differ "$work/edited" "Ctrl+X did not cut the cell"
    press "ctrl+z" equal "$work/edited" "Ctrl+Z did not bring back the cut cell"
    press "ctrl+v" differ "$work/edited" "Ctrl+V did not paste"
    press "ctrl+z" equal "$work/edited" "Ctrl+Z did not take the paste back"
fi
alive || fail "the editor ended while undoing"

quit_editor  # the dialog again, and yes
echo "passed"
