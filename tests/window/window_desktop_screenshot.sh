#!/bin/bash
# window_desktop_screenshot.sh -- F12 in the window started as the desktop
# menu starts it (--desktop): the file goes into ~/Pictures/Quaderna, and
# the title names it with its folder, "~" for the home folder.
#
# Usage: window_desktop_screenshot.sh QUADERNA_BINARY FONT_FILE
# Runs in a home folder of its own, with the font in the desktop folder.
# Exits 77 (skipped) without Xvfb or xdotool.
set -u
binary=$(realpath "$1")
font=$(realpath "$2")
source "$(dirname "$0")/window_lib.sh"
need_tools Xvfb xdotool

start_xvfb
export HOME="$work/home"
unset XDG_DATA_HOME XDG_CONFIG_HOME
mkdir -p "$HOME/.local/share/quaderna"
cp "$font" "$HOME/.local/share/quaderna/"
start_editor run --desktop
xdotool key --delay 12 F12
wait_title "~/Pictures/Quaderna/SHOT0001.PNG written" ||
    fail "the title does not name the screenshot with its folder: \"$(title)\""
[ "$(head -c 4 "$HOME/Pictures/Quaderna/SHOT0001.PNG" | od -An -tx1 | tr -d ' ')" = 89504e47 ] ||
    fail "no PNG in ~/Pictures/Quaderna"
[ ! -e "$run/SHOT0001.PNG" ] && [ ! -e "$HOME/.local/share/quaderna/SHOT0001.PNG" ] ||
    fail "a screenshot in a working folder"
quit_editor
echo "passed"
