#!/bin/bash
# window_pointer_title.sh -- the window's title names the floor-view cell under
# the pointer: its column, row and the current floor's height, after the
# object's name (and its unsaved mark), and nothing of it off the floor view.
# A pointer moving about inside one cell sets no title: the window's name
# property changes once a cell.
#
# Usage: window_pointer_title.sh QUADERNA_BINARY FONT_FILE
# Exits 77 (skipped) without Xvfb, xdotool or xprop.
set -u
binary=$(realpath "$1")
font=$(realpath "$2")
source "$(dirname "$0")/window_lib.sh"
need_tools Xvfb xdotool xprop

# At scale 3 pixel (x, y) of the screen is the window's 3 x 3 block at
# (3x, 3y); the floor view's cell (j, i) is pixels 188 + 2j .. 189 + 2j and
# rows 15 + 2i .. 16 + 2i, a block of 6 x 6 window pixels.
# on_cell J I [DX DY]: the pointer on that cell, DX, DY (0..5) into its block.
on_cell() {
    xdotool mousemove --window "$window" $((3 * (188 + 2 * $1) + ${3:-2})) $((3 * (15 + 2 * $2) + ${4:-2}))
}
expect_title() {  # TITLE WHAT
    wait_title "$1" || fail "$2: the title is \"$(title)\", not \"$1\""
}

start_xvfb
start_editor run --scale 3
[ "$(window_size)" = "960x600" ] || fail "the window is $(window_size)"
xdotool key --delay 12 F4 8 Return 8 Return
sleep 0.5

xdotool mousemove --window "$window" 100 100
expect_title "new object — Quaderna" "off the floor view"
on_cell 1 2
expect_title "new object — 1, 2, floor 0 — Quaderna" "over cell (1, 2)"
on_cell 0 0 0 0
expect_title "new object — 0, 0, floor 0 — Quaderna" "on the top left corner's first window pixel"
on_cell 7 7 5 5
expect_title "new object — 7, 7, floor 0 — Quaderna" "on the bottom right corner's last window pixel"
xdotool mousemove --window "$window" $((3 * (188 + 16))) $((3 * 30))
expect_title "new object — Quaderna" "just right of the floor view"

on_cell 3 4
xdotool key --delay 12 Prior Prior
expect_title "new object — 3, 4, floor 2 — Quaderna" "two floors up"
xdotool click 1
expect_title "new object * — 3, 4, floor 2 — Quaderna" "a cell set"

# Moves inside cell (5, 6), then one into cell (6, 6): one change of the
# window's name, for the new cell.
on_cell 5 6
expect_title "new object * — 5, 6, floor 2 — Quaderna" "over cell (5, 6)"
xprop -spy -id "$window" _NET_WM_NAME >"$work/names" 2>/dev/null &
spy=$!
sleep 0.5
for dx in 0 1 2 3 4 5; do
    for dy in 0 2 5; do
        on_cell 5 6 "$dx" "$dy"
        sleep 0.02
    done
done
on_cell 6 6
expect_title "new object * — 6, 6, floor 2 — Quaderna" "over cell (6, 6)"
sleep 0.5
kill "$spy" 2>/dev/null
wait "$spy" 2>/dev/null
# xprop prints the name it starts with, then one line a change.
changes=$(($(wc -l <"$work/names") - 1))
[ "$changes" -eq 1 ] || fail "the window's name changed $changes times for one new cell: $(cat "$work/names")"

quit_editor
echo "passed"
