#!/bin/bash
# window_fullscreen.sh -- Alt+Enter and --fullscreen under a window manager.
#
# Usage: window_fullscreen.sh QUADERNA_BINARY FONT_FILE
# Under openbox on a 1024 x 768 screen: Alt+Enter turns the 960 x 600 window
# into full screen (1024 x 768, the image 1024 x 640 between two bars) and
# Alt+keypad Enter turns it back; --fullscreen starts in full screen. In each
# state F12's file, with the pointer at known window positions, must equal
# the scripted display's snap with the pointer at the driver position they
# map to. Exits 77 (skipped) without Xvfb, xdotool, ImageMagick or openbox.
set -u
binary=$(realpath "$1")
font=$(realpath "$2")
source "$(dirname "$0")/window_lib.sh"
need_tools Xvfb xdotool import openbox xprop

start_xvfb
start_wm
start_editor window
wait_size 960x600 || fail "the window is $(window_size), not 960x600"
screenshot_at 480 300 320 100

xdotool key --delay 12 alt+Return
wait_size 1024x768 || fail "Alt+Enter: the window is $(window_size), not full screen"
screenshot_at 512 384 320 100
screenshot_at 0 64 0 0
screenshot_at 1023 703 639 199
screenshot_at 0 20 0 0  # the bar above the image holds the pointer at the top

xdotool key --delay 12 alt+KP_Enter
wait_size 960x600 || fail "Alt+keypad Enter: the window is $(window_size), not 960x600 again"
screenshot_at 959 599 639 199
screenshot_at 3 3 2 1
quit_editor

start_editor full --fullscreen
wait_size 1024x768 || fail "--fullscreen: the window is $(window_size)"
screenshot_at 512 384 320 100
screenshot_at 1023 767 639 199
quit_editor
echo "passed"
