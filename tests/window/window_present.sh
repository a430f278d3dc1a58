#!/bin/bash
# window_present.sh -- the window shows exactly what the scripted display
# holds, at scales 1, 2 and 3, on one way of presenting.
#
# Usage: window_present.sh QUADERNA_BINARY FONT_FILE RENDERER EXPECTED
# Starts the editor with --renderer RENDERER --verbose, checks that --verbose
# names the EXPECTED renderer ("software" or "accelerated": under Xvfb OpenGL
# is Mesa's software rasterizer, so auto must choose software), puts the
# pointer at a known place, and checks that F12's file equals the scripted
# display's snap with the pointer there and that the window shows that snap
# scaled pixel for pixel. Checks once that the title shows the file's name
# and then "Quaderna" again. Exits 77 (skipped) without Xvfb, xdotool or
# ImageMagick.
set -u
binary=$(realpath "$1")
font=$(realpath "$2")
renderer=$3
expected_renderer=$4
source "$(dirname "$0")/window_lib.sh"
need_tools Xvfb xdotool import convert

start_xvfb
for scale in 1 2 3; do
    start_editor "run$scale" --renderer "$renderer" --scale "$scale" --verbose
    grep -q "^quaderna: renderer $expected_renderer" "$run/err" ||
        fail "--renderer $renderer did not present with the $expected_renderer renderer"
    [ "$(window_size)" = "$((320 * scale))x$((200 * scale))" ] || fail "scale $scale: the window is $(window_size)"

    # Window position 150, 80 times the scale is driver position 300, 80.
    screenshot_at $((150 * scale)) $((80 * scale)) 300 80
    convert "$expected" -filter point -resize "$((100 * scale))%" -depth 8 "rgb:$work/scaled"
    wait_screen equal "$work/scaled" || fail "scale $scale: the window does not show the scripted screen"

    if [ "$scale" -eq 1 ]; then
        wait_title "Quaderna" || fail "the title did not come back after the screenshot: \"$(title)\""
    fi
    quit_editor
done
echo "passed"
