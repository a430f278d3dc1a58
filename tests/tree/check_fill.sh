#!/usr/bin/env bash
# check_fill.sh SOURCE_ROOT -- the setup's FillBin and FillRunFolder, over a
# made-up build in a scratch tree: the programs and the editor's window
# module land in bin/, wherever the build keeps them; a second fill replaces them; run/ gets the font and the
# samples, and a user's object of a sample's name is never overwritten.
set -uo pipefail
source "$1/tools/setup-common.sh"
QUADERNA_ROOT=$(mktemp -d)
trap 'rm -rf "$QUADERNA_ROOT"' EXIT
build="$QUADERNA_ROOT/build"
status=0
fail() {
    echo "$1"
    status=1
}

mkdir -p "$build/editor" "$build/converter" "$build/assets/DATA" "$build/editor/CMakeFiles/quaderna.dir"
printf 'editor 1' >"$build/editor/quaderna"
printf 'window 1' >"$build/editor/quaderna-window.so"
printf 'converter 1' >"$build/converter/qdrlink"
chmod +x "$build/editor/quaderna" "$build/editor/quaderna-window.so" "$build/converter/qdrlink"
printf 'font' >"$build/assets/QUADERNA.BFT"
printf 'sample' >"$build/assets/DATA/CAR.3MP"
printf 'sample' >"$build/assets/DATA/BUS.3MP"
mkdir -p "$QUADERNA_ROOT/run/DATA"
printf 'mine' >"$QUADERNA_ROOT/run/DATA/CAR.3MP"

FillBin "$build"
FillRunFolder "$build"
[ "$(cat "$QUADERNA_ROOT/bin/quaderna" 2>/dev/null)" = "editor 1" ] || fail "bin/quaderna is not the built editor"
[ "$(cat "$QUADERNA_ROOT/bin/quaderna-window.so" 2>/dev/null)" = "window 1" ] || fail "bin/ has not the editor's window module"
[ "$(cat "$QUADERNA_ROOT/bin/qdrlink" 2>/dev/null)" = "converter 1" ] || fail "bin/qdrlink is not the built converter"
[ -x "$QUADERNA_ROOT/bin/qdrlink" ] || fail "bin/qdrlink cannot be run"
[ ! -e "$QUADERNA_ROOT/bin/qdrtool" ] || fail "bin/qdrtool appeared without a build of it"
[ "$(cat "$QUADERNA_ROOT/run/QUADERNA.BFT")" = "font" ] || fail "run/ has no font"
[ "$(cat "$QUADERNA_ROOT/run/DATA/BUS.3MP")" = "sample" ] || fail "run/DATA has no samples"
[ "$(cat "$QUADERNA_ROOT/run/DATA/CAR.3MP")" = "mine" ] || fail "a user's object was overwritten"

# A later build replaces the programs, and nothing but the programs is in bin/.
printf 'editor 2' >"$build/editor/quaderna"
FillBin "$build"
[ "$(cat "$QUADERNA_ROOT/bin/quaderna")" = "editor 2" ] || fail "a second fill kept the old editor"
[ "$(ls -A "$QUADERNA_ROOT/bin" | tr '\n' ' ')" = "qdrlink quaderna quaderna-window.so " ] || fail "bin/ holds: $(ls -A "$QUADERNA_ROOT/bin")"
exit $status
