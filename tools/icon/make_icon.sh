#!/usr/bin/env bash
# make_icon.sh QUADERNA FONT SAMPLES MAKE_ICON FOLDER SIZE... -- the build's
# icons: the editor, on its scripted display, loads the sample house and
# shows its preview; make_icon crops that screen to the house and writes
# FOLDER/quaderna-SIZE.png for each size.
set -euo pipefail
quaderna=$1 font=$2 samples=$3 make_icon=$4 folder=$5
shift 5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/DATA"
cp "$font" "$work/QUADERNA.BFT"
cp "$samples/HOUSE.3MP" "$work/DATA/"
# The file list holds the house alone; Enter loads it, F3 shows its first frame.
(cd "$work" && printf 'wait 1\nkey F1\nkey ENTER\nwait 2\nkey ENTER\nwait 3\nkey F3\nsnap screen.png\n' |
    "$quaderna" --script - >/dev/null)
"$make_icon" "$work/screen.png" "$folder" "$@"
