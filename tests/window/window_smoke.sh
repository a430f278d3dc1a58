#!/bin/bash
# window_smoke.sh -- drives the editor's real window under a virtual X server.
#
# Usage: window_smoke.sh QUADERNA_BINARY FONT_FILE
# Opens the info screen (F6) and checks that the window shows it and that Esc
# puts the screen back pixel for pixel (screen shots need xwd or ImageMagick's
# import; without them only the keys are driven); opens the quit dialog with
# Esc, answers no with Esc, opens it again and answers yes with Enter, after
# which the editor must end with status 0. Exits 77 (skipped) when Xvfb or
# xdotool is not installed.
set -u
binary=$(realpath "$1")
font=$(realpath "$2")
source "$(dirname "$0")/window_lib.sh"
need_tools Xvfb xdotool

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

quit_editor  # the dialog again, and yes
echo "passed"
