#!/bin/bash
# no_display.sh -- with no display at all the editor says so in its two
# lines and nothing else (no system library adds its own); so it does when
# its window module cannot be found or loaded, or is cut short, or belongs to
# another build (another interface version, or none), with the reason.
#
# Usage: no_display.sh QUADERNA_BINARY FONT_FILE OTHER_VERSION_MODULE NO_VERSION_MODULE
set -u
binary=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$2" "$work/" || exit 1
cd "$work" || exit 1
ok=1

# run EDITOR EXPECTED_ERR: the editor with no display ends with status 1, the
# malfunction line, and EXPECTED_ERR (a pattern) as its standard error.
run() {
    env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER "$1" </dev/null >out 2>err
    local status=$?
    printf ' malfunction: VGA card required \n' >expected_out
    [ "$status" -eq 1 ] || { echo "FAILED ($1): status $status, not 1"; ok=0; }
    cmp -s out expected_out || { echo "FAILED ($1): standard output:"; cat out; ok=0; }
    [ "$(wc -l <err)" -eq 1 ] && grep -qx -- "$2" err || { echo "FAILED ($1): standard error:"; cat err; ok=0; }
}

run "$binary" 'quaderna: cannot open the display: no display available'
# A copy of the program alone: no module beside it, none in ../lib/quaderna.
mkdir alone
cp "$binary" alone/quaderna
run alone/quaderna \
    'quaderna: cannot open the display: no window module: quaderna-window.so is neither beside the program nor in ../lib/quaderna/'
# A module that cannot be loaded (as when SDL is missing): the loader's reason.
printf 'not a module' >alone/quaderna-window.so
run alone/quaderna "quaderna: cannot open the display: cannot load the window module: $work/alone/quaderna-window.so: .*"
# A module cut short (a broken install, a full disk during an upgrade) is
# refused before it is mapped: mapped, its missing pages would end the
# program with SIGBUS and no word.
module="$(dirname "$binary")/quaderna-window.so"
for kilobytes in 1 88; do
    head -c $((kilobytes * 1024)) "$module" >alone/quaderna-window.so
    run alone/quaderna \
        "quaderna: cannot open the display: cannot load the window module: $work/alone/quaderna-window.so: cut short: .*"
done
# Modules of another build, whose entry ends the program when called: the
# loader asks the version first, and calls nothing else of another.
for other in "$3" "$4"; do
    cp "$other" alone/quaderna-window.so
    run alone/quaderna \
        "quaderna: cannot open the display: the window module $work/alone/quaderna-window.so belongs to another build of the program"
done
[ "$ok" -eq 1 ] && echo "passed"
[ "$ok" -eq 1 ]
