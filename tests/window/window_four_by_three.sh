#!/bin/bash
# window_four_by_three.sh -- --aspect: the 4:3 window, the pointer mapping at its
# corners and centre, and a screenshot that cannot be written.
#
# Usage: window_four_by_three.sh QUADERNA_BINARY FONT_FILE
# Starts the editor with --aspect, checks that the window is 960 x 720 and
# that F12's files, with the pointer at the corners and the centre of the
# window, equal the scripted display's snaps with the pointer at the corners
# and the centre of the driver's range. Then removes the editor's folder,
# so the next screenshot cannot be written: the title must say why, and the
# window must show the same as before. Exits 77 (skipped) without Xvfb,
# xdotool or ImageMagick.
set -u
binary=$(realpath "$1")
font=$(realpath "$2")
source "$(dirname "$0")/window_lib.sh"
need_tools Xvfb xdotool import

start_xvfb
start_editor run --aspect
[ "$(window_size)" = "960x720" ] || fail "the --aspect window is $(window_size), not 960x720"
screenshot_at 0 0 0 0
screenshot_at 959 0 639 0
screenshot_at 0 719 0 199
screenshot_at 959 719 639 199
screenshot_at 480 360 320 100
# Rows are 3.6 window pixels high: 3 is still row 0, 4 is row 1.
screenshot_at 480 3 320 0
screenshot_at 480 4 320 1

shot "$work/before"
rm -rf "$run"
xdotool key --delay 12 F12
wait_title "No screenshot: cannot create SHOT0001.PNG: No such file or directory" ||
    fail "a screenshot that cannot be written did not say why: \"$(title)\""
shot "$work/after"
cmp -s "$work/before" "$work/after" || fail "a screenshot that cannot be written changed the screen"
quit_editor
echo "passed"
