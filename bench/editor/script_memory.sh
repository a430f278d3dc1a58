#!/usr/bin/env bash
# script_memory.sh QUADERNA [QUADERNA...] -- the peak memory (resident set) and
# the wall time of whole scripted runs whose scripts are large: one "type"
# line of 2,000,000 keys, 200,000 "key" lines and 200,000 "click" lines. Each
# program given is run on the same scripts in the same folder, one after the
# other, so two builds can be set side by side.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/setup-common.sh"
EnsurePackages time
[ $# -ge 1 ] || { echo "usage: $0 QUADERNA [QUADERNA...]" >&2; exit 2; }
programs=()
for program in "$@"; do programs+=("$(realpath "$program")"); done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
font=$(find "$QUADERNA_ROOT"/build* -maxdepth 2 -name QUADERNA.BFT -print -quit)
cp "$font" "$work/"
mkdir "$work/DATA"
{ echo "wait 1"; printf 'type '; head -c 2000000 /dev/zero | tr '\0' 'A'; echo; } >"$work/type.txt"
{ echo "wait 1"; seq 200000 | sed 's/.*/key x/'; } >"$work/keys.txt"
{ printf 'wait 1\nkey F4\ntype 8\nkey ENTER\ntype 8\nkey ENTER\nwait 1\n'; seq 200000 | sed 's/.*/click 378 16/'; } \
    >"$work/clicks.txt"

printf '%-12s %10s %14s %10s  %s\n' script "size (KB)" "peak RSS (KB)" "time (s)" program
cd "$work"
for script in type keys clicks; do
    size=$(( $(stat -c %s "$script.txt") / 1024 ))
    for program in "${programs[@]}"; do
        measured=$(/usr/bin/time -f '%M %e' "$program" --script "$script.txt" 2>&1 >/dev/null | tail -n 1)
        printf '%-12s %10s %14s %10s  %s\n' "$script" "$size" "${measured% *}" "${measured#* }" "$program"
    done
done
