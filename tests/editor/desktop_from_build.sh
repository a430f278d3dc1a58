#!/usr/bin/env bash
# desktop_from_build.sh QUADERNA -- the desktop mode (--desktop) of an editor
# that is not installed: run from its build folder it takes the font and the
# samples of the build's assets/, and run from a tree's bin/ those of the
# run/ beside it, as an installed one takes those of its share/quaderna/.
# With no font anywhere, neither with the program nor in the per-user
# folder, it ends as a start without a font does, and makes no folder.
# Each run has a home folder of its own.
set -uo pipefail
binary=$(realpath "$1")
assets=$(realpath "$(dirname "$binary")/../assets")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
fail() { echo "FAILED: $*"; status=1; }

[ -f "$assets/QUADERNA.BFT" ] && [ -d "$assets/DATA" ] || { echo "FAILED: no font and samples in $assets"; exit 1; }

# run NAME PROGRAM: PROGRAM --desktop in a fresh home, from a folder without
# a font; the script states into the working folder. Sets home and folder.
run() {
    local name=$1 program=$2
    home="$work/$name/home"
    folder="$home/.local/share/quaderna"
    mkdir -p "$work/$name/start"
    printf 'wait 1\nstate desktop.json\n' >"$work/$name/script.txt"
    (cd "$work/$name/start" && env -u XDG_DATA_HOME HOME="$home" "$program" --desktop \
        --script "$work/$name/script.txt" >"$work/$name/out" 2>"$work/$name/err")
    echo $? >"$work/$name/status"
}

# started NAME SAMPLES: the run ended well in the per-user folder, whose DATA
# holds a copy of each file of SAMPLES, and which got no font of its own.
started() {
    local name=$1 samples=$2
    [ "$(cat "$work/$name/status")" = 0 ] || fail "$name: status $(cat "$work/$name/status"): $(cat "$work/$name/out" "$work/$name/err")"
    [ -s "$work/$name/err" ] && fail "$name: $(cat "$work/$name/err")"
    [ -s "$folder/desktop.json" ] || fail "$name: the editor did not work in $folder"
    for sample in "$samples"/*; do
        cmp -s "$sample" "$folder/DATA/$(basename "$sample")" || fail "$name: no copy of $(basename "$sample") in DATA"
    done
    [ "$(ls "$folder/DATA" | wc -l)" = "$(ls "$samples" | wc -l)" ] || fail "$name: DATA holds $(ls "$folder/DATA")"
    [ ! -e "$folder/QUADERNA.BFT" ] || fail "$name: the font was copied into the per-user folder"
}

# The program as the build made it: the build's assets.
run build "$binary"
started build "$assets/DATA"

# A tree's bin/ beside its run/, as tools/run-editor.sh fills them, the
# samples there one of the build's and the user's own object.
mkdir -p "$work/tree/bin" "$work/tree/run/DATA"
cp "$binary" "$work/tree/bin/quaderna"
cp "$assets/QUADERNA.BFT" "$work/tree/run/"
cp "$assets/DATA/HOUSE.3MP" "$work/tree/run/DATA/"
cp "$assets/DATA/CAR.3MP" "$work/tree/run/DATA/MINE.3MP"
run tree "$work/tree/bin/quaderna"
started tree "$work/tree/run/DATA"

# A program with nothing beside it: no start, and no folder made.
mkdir -p "$work/lone/bin"
cp "$binary" "$work/lone/bin/quaderna"
run lone "$work/lone/bin/quaderna"
[ "$(cat "$work/lone/status")" = 1 ] || fail "lone: the editor ended with $(cat "$work/lone/status")"
[ "$(cat "$work/lone/out")" = " malfunction: programm is not complete !" ] || fail "lone: it said \"$(cat "$work/lone/out")\""
grep -q "QUADERNA.BFT" "$work/lone/err" || fail "lone: no reason on standard error: $(cat "$work/lone/err")"
[ ! -e "$home/.local" ] || fail "lone: it made $(find "$home/.local")"

# The same program, with a font in the per-user folder: that one serves.
mkdir -p "$work/own/home/.local/share/quaderna"
cp "$assets/QUADERNA.BFT" "$work/own/home/.local/share/quaderna/"
run own "$work/lone/bin/quaderna"
[ "$(cat "$work/own/status")" = 0 ] || fail "own: the editor ended with $(cat "$work/own/status"): $(cat "$work/own/out")"
[ -s "$folder/desktop.json" ] && [ -d "$folder/DATA" ] || fail "own: the editor did not work in $folder"

[ "$status" = 0 ] && echo "passed"
exit "$status"
