#!/bin/bash
# window_changes.sh -- presents of what changed show what a whole present
# shows: after the pointer moved about and a click drew, the window equals
# itself presented whole again (unmapped and mapped: its contents are gone,
# so the editor presents all of it).
#
# Usage: window_changes.sh QUADERNA_BINARY FONT_FILE
# For each renderer, at scale 3 with square pixels (whole factors), with
# --aspect (smoothed in height), and at a size that is no whole multiple
# either way (smoothed in both). Exits 77 (skipped) without Xvfb, xdotool or
# ImageMagick.
set -u
binary=$(realpath "$1")
font=$(realpath "$2")
source "$(dirname "$0")/window_lib.sh"
need_tools Xvfb xdotool import
xvfb_screen=1280x1024x24
start_xvfb

# The pointer about the window, each move a present of what changed, then a
# click that draws, and the pointer somewhere else.
move_about() {
    local width height
    read -r width height < <(window_size | tr x ' ')
    for i in $(seq 0 29); do
        xdotool mousemove --window "$window" $(((i * 37) % width)) $(((i * 53) % height))
        sleep 0.02
    done
    xdotool mousemove --window "$window" $((width / 2)) $((height / 2)) click 1
    sleep 0.1
    xdotool mousemove --window "$window" $((width / 3)) $((height / 5))
    sleep 0.3
}

for renderer in software accelerated; do
    for setting in plain aspect odd; do
        options=(--renderer "$renderer")
        [ "$setting" = aspect ] && options+=(--aspect)
        start_editor "run_${renderer}_$setting" "${options[@]}"
        if [ "$setting" = odd ]; then
            xdotool windowsize "$window" 1001 677
            wait_size 1001x677 || fail "the window did not take the size 1001 x 677: $(window_size)"
            sleep 0.5
        fi
        move_about
        alive || fail "$renderer $setting: the editor ended"
        shot "$work/changes"
        xdotool windowunmap --sync "$window" windowmap --sync "$window"
        sleep 0.5
        shot "$work/whole"
        cmp -s "$work/changes" "$work/whole" ||
            fail "$renderer $setting: the presents of what changed differ from a whole present"
        kill "$editor"
        wait "$editor" 2>/dev/null
        editor=
    done
done
echo "passed"
