#!/bin/bash
# maps_no_sdl.sh -- a scripted run, snaps and a screenshot included, maps no
# SDL library, nor --help; the editor that goes for a window does (here with
# no display, so it ends at once). The dynamic loader's own list of the files
# it maps (LD_DEBUG=files) is the witness.
#
# Usage: maps_no_sdl.sh QUADERNA_BINARY FONT_FILE
set -u
binary=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$2" "$work/" || exit 1
cd "$work" || exit 1
ok=1

# mapped NAME ARGUMENT...: runs the editor with the loader's file list in
# NAME.PID, and prints that list's file names.
mapped() {
    local name=$1
    shift
    env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER LD_DEBUG=files LD_DEBUG_OUTPUT="$work/$name" \
        "$binary" "$@" </dev/null >/dev/null 2>&1
    sed -n 's/.*file=\([^ ]*\).*/\1/p' "$work/$name".*
}

printf 'wait 1\nsnap s.png\nkey F12\nstate s.json\n' >script.txt
mapped script --script script.txt >script.list
[ -s s.png ] && [ -s s.json ] && [ -s SHOT0001.PNG ] || { echo "FAILED: the scripted run wrote no snap, screenshot or state"; ok=0; }
grep -q 'libc\.so' script.list || { echo "FAILED: the loader's list names no libc, so it says nothing"; ok=0; }
if grep -qi 'sdl\|quaderna-window' script.list; then
    echo "FAILED: a scripted run maps $(grep -i 'sdl\|quaderna-window' script.list | tr '\n' ' ')"
    ok=0
fi
mapped help --help >help.list
if grep -qi 'sdl\|quaderna-window' help.list; then
    echo "FAILED: --help maps $(grep -i 'sdl\|quaderna-window' help.list | tr '\n' ' ')"
    ok=0
fi
mapped window >window.list
grep -q 'quaderna-window\.so' window.list && grep -q 'libSDL2' window.list ||
    { echo "FAILED: the window's start maps no window module and SDL:"; cat window.list; ok=0; }
[ "$ok" -eq 1 ] && echo "passed"
[ "$ok" -eq 1 ]
