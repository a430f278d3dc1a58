#!/bin/bash
# window_smoke.sh -- drives the editor's real window under a virtual X server.
#
# Usage: window_smoke.sh QUADERNA_BINARY FONT_FILE
# Opens the info screen (F6) and checks that the window shows it and that Esc
# puts the screen back pixel for pixel (screen shots need xwd or ImageMagick's
# import; without them only the keys are driven); opens the quit dialog with
# Esc and answers no with Esc; makes an object, sets a cell and undoes and
# redoes it with Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z, checking the screens and the
# title; opens the quit dialog again and answers yes with Enter, after which
# the editor must end with status 0. Exits 77 (skipped) when Xvfb or
# xdotool is not installed.
set -u

for tool in Xvfb xdotool; do
    if ! command -v "$tool" >/dev/null; then
        echo "skipped: $tool is not installed"
        exit 77
    fi
done
binary=$(realpath "$1")
font=$(realpath "$2")

work=$(mktemp -d)
xvfb=
editor=
cleanup() {
    [ -n "$editor" ] && kill "$editor" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAILED: $*"
    for log in out err; do
        [ -s "$work/$log" ] && { echo "--- editor std$log:"; cat "$work/$log"; }
    done
    exit 1
}

alive() { kill -0 "$editor" 2>/dev/null; }

# The window's pixels as raw RGB bytes, so two shots compare with cmp.
shot() { import -window "$window" "rgb:$1" 2>/dev/null; }
can_shoot() { command -v import >/dev/null; }

# Waits (up to about 5 s) until the screen differs from, or equals, a shot.
wait_screen() {  # differ|equal reference
    for _ in $(seq 50); do
        shot "$work/now"
        if cmp -s "$work/now" "$2"; then [ "$1" = equal ] && return 0
        else [ "$1" = differ ] && return 0
        fi
        sleep 0.1
    done
    return 1
}

cp "$font" "$work/" || fail "no font file $font"

# A private server on a free display number, which it writes to fd 3.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$work/display")"
unset SDL_VIDEODRIVER

(cd "$work" && exec "$binary" </dev/null >"$work/out" 2>"$work/err") &
editor=$!

window=
for _ in $(seq 150); do
    alive || fail "the editor ended before its window appeared"
    window=$(xdotool search --name '^Quaderna$' 2>/dev/null | head -n1)
    [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || fail "no window named Quaderna appeared"
for _ in $(seq 50); do
    xdotool windowfocus "$window" 2>/dev/null && break
    sleep 0.1
done
sleep 2  # the start-up fade

alive || fail "the editor ended at start-up"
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
# edited one, and the title carries the unsaved mark.
xdotool key --delay 12 F4 8 Return 8 Return
eval "$(xdotool getwindowgeometry --shell "$window")"
cell_x=$(( (191 * WIDTH + WIDTH / 2) / 320 ))  # floor-view cell (1, 2)
cell_y=$(( (20 * HEIGHT + HEIGHT / 2) / 200 ))
xdotool mousemove --window "$window" "$cell_x" "$cell_y"
sleep 1
[ "$(xdotool getwindowname "$window")" = "new object — Quaderna" ] || fail "no title for the new object"
if can_shoot; then
    shot "$work/object"
    xdotool click 1
    wait_screen differ "$work/object" || fail "the click set no cell"
    sleep 0.3
    shot "$work/edited"
    xdotool key --delay 12 ctrl+z
    wait_screen equal "$work/object" || fail "Ctrl+Z did not bring back the screen before the click"
    xdotool key --delay 12 ctrl+y
    wait_screen equal "$work/edited" || fail "Ctrl+Y did not bring back the edited screen"
    xdotool key --delay 12 ctrl+z ctrl+shift+z
    wait_screen equal "$work/edited" || fail "Ctrl+Shift+Z did not redo"
    [ "$(xdotool getwindowname "$window")" = "new object * — Quaderna" ] || fail "no unsaved mark in the title"
fi
alive || fail "the editor ended while undoing"

xdotool key --delay 12 Escape Return  # the dialog again, and yes
status=
for _ in $(seq 100); do
    if ! alive; then
        wait "$editor"
        status=$?
        editor=
        break
    fi
    sleep 0.1
done
[ -n "$status" ] || fail "the editor did not end after yes"
[ "$status" -eq 0 ] || fail "the editor ended with status $status"
echo "passed"
