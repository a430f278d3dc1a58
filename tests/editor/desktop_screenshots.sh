#!/usr/bin/env bash
# desktop_screenshots.sh QUADERNA FONT -- where F12 puts its files. Started
# with --desktop, in a home folder of its own: into the Quaderna folder of
# the pictures folder that xdg-user-dir names (when it is installed), else of
# ~/Pictures, made when the first screenshot needs it; each file the same
# bytes as the scripted display's snap with the pointer at that moment.
# Without --desktop, into the current folder as before.
set -uo pipefail
binary=$(realpath "$1")
font=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
fail() { echo "FAILED: $*"; status=1; }

# Two screenshots, each beside a snap of the same moment.
script='wait 1
mouse 300 100 0
key F12
snap first.png pointer
key F4
type 8
key ENTER
type 8
key ENTER
wait 1
click 378 16
key F12
snap second.png pointer
'

# run NAME [OPTION...]: the editor with a fresh home of its own, the font
# in its desktop folder (where --desktop works); sets home and folder.
run() {
    local name=$1
    shift
    home="$work/$name/home"
    folder="$home/.local/share/quaderna"
    mkdir -p "$folder"
    cp "$font" "$folder/"
    printf '%s' "$script" >"$work/$name/script.txt"
    (cd "$work/$name" && env -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME="$home" "$binary" "$@" \
        --script "$work/$name/script.txt" >"$work/$name/out" 2>"$work/$name/err")
    echo $? >"$work/$name/status"
}

# shots_in NAME FOLDER SNAPS_FOLDER: both screenshots there, as the snaps.
shots_in() {
    local name=$1 shots=$2 snaps=$3
    [ "$(cat "$work/$name/status")" = 0 ] || fail "$name: the editor ended with $(cat "$work/$name/status")"
    [ -s "$work/$name/err" ] && fail "$name: $(cat "$work/$name/err")"
    cmp -s "$shots/SHOT0001.PNG" "$snaps/first.png" || fail "$name: no SHOT0001.PNG as the snap in $shots"
    cmp -s "$shots/SHOT0002.PNG" "$snaps/second.png" || fail "$name: no SHOT0002.PNG as the snap in $shots"
}

# No pictures folder yet, none named: ~/Pictures/Quaderna is made.
run plain --desktop
shots_in plain "$home/Pictures/Quaderna" "$folder"
[ ! -e "$folder/SHOT0001.PNG" ] || fail "plain: a screenshot in the working folder"

# The pictures folder the desktop names, in user-dirs.dirs.
if command -v xdg-user-dir >/dev/null; then
    mkdir -p "$work/named/home/.config"
    # shellcheck disable=SC2016 # the file holds $HOME as it is
    echo 'XDG_PICTURES_DIR="$HOME/Bilder"' >"$work/named/home/.config/user-dirs.dirs"
    run named --desktop
    shots_in named "$home/Bilder/Quaderna" "$folder"
    [ ! -e "$home/Pictures" ] || fail "named: ~/Pictures made beside the named folder"
else
    echo "xdg-user-dir is not installed: the named pictures folder is not tried"
fi

# A file where the folder should be: each screenshot says why there is none,
# naming the folder with ~, and the run goes on.
mkdir -p "$work/blocked/home/Pictures"
echo "not a folder" >"$work/blocked/home/Pictures/Quaderna"
run blocked --desktop
[ "$(cat "$work/blocked/status")" = 0 ] || fail "blocked: the editor ended with $(cat "$work/blocked/status")"
[ -s "$folder/second.png" ] || fail "blocked: the script did not go on"
grep -q '^quaderna: script line 3: No screenshot: cannot make ~/Pictures/Quaderna: ' "$work/blocked/err" ||
    fail "blocked: no reason given: $(cat "$work/blocked/err")"
[ "$(cat "$work/blocked/home/Pictures/Quaderna")" = "not a folder" ] || fail "blocked: the file was changed"

# Without --desktop: the current folder, and no pictures folder at all.
mkdir -p "$work/here"
cp "$font" "$work/here/"
printf '%s' "$script" >"$work/here/script.txt"
(cd "$work/here" && HOME="$work/here/home" "$binary" --script script.txt >out 2>err)
echo $? >"$work/here/status"
shots_in here "$work/here" "$work/here"
[ ! -e "$work/here/home" ] || fail "here: a folder was made in the home folder"

[ $status -eq 0 ] && echo "passed"
exit $status
