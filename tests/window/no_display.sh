#!/bin/bash
# no_display.sh -- with no display at all the editor says so in its two
# lines and nothing else (no system library adds its own).
#
# Usage: no_display.sh QUADERNA_BINARY FONT_FILE
set -u
binary=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$2" "$work/" || exit 1
cd "$work" || exit 1
env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER "$binary" </dev/null >out 2>err
status=$?
printf ' malfunction: VGA card required \n' >expected_out
printf 'quaderna: cannot open the display: no display available\n' >expected_err
ok=1
[ "$status" -eq 1 ] || { echo "FAILED: status $status, not 1"; ok=0; }
cmp -s out expected_out || { echo "FAILED: standard output:"; cat out; ok=0; }
cmp -s err expected_err || { echo "FAILED: standard error:"; cat err; ok=0; }
[ "$ok" -eq 1 ] && echo "passed"
[ "$ok" -eq 1 ]
