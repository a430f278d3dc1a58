#!/bin/bash
# script_start.sh -- what a bare scripted start and quit costs, side by side
# in one run: the editor as it is, the same editor with its window module
# mapped from the start (LD_PRELOAD: SDL and its libraries loaded and
# relocated, as when the editor linked SDL itself), and optionally another
# build of the editor. Run by hand; not part of the tests.
#
# Usage: bench/editor/script_start.sh [QUADERNA_BINARY [OTHER_BINARY]]
# (default: the test build's, build-tests/editor/quaderna). The script is
# "wait 1": the start-up screen is built, then the script ends. Each of 15
# rounds times 20 runs of every command, in turn; the figures are the
# medians over the rounds of the wall time and of the CPU time (user plus
# system) of one run, and of the ratio to the editor with SDL mapped.
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
binary=$(realpath "${1:-$root/build-tests/editor/quaderna}")
other=${2:+$(realpath "$2")}
font=$root/build-tests/assets/QUADERNA.BFT
module=$(dirname "$binary")/quaderna-window.so
[ -x "$binary" ] || { echo "no editor at $binary (run tools/run-tests.sh first)"; exit 1; }
[ -f "$module" ] || { echo "no window module beside $binary"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$font" "$work/" || exit 1
printf 'wait 1\n' >"$work/start.txt"
cd "$work" || exit 1

names=("the editor" "the editor, SDL mapped")
commands=("$binary" "LD_PRELOAD=$module $binary")
if [ -n "$other" ]; then
    names+=("$other")
    commands+=("$other")
fi
# One round of a command: 20 runs, "wall cpu" in ms for one run.
round() {
    local TIMEFORMAT='%R %U %S'
    { time (for _ in $(seq 20); do env $1 --script start.txt >/dev/null || exit 1; done); } 2>&1 |
        awk '{printf "%.3f %.3f\n", $1 * 1000 / 20, ($2 + $3) * 1000 / 20}'
}
for r in $(seq 15); do
    for i in "${!commands[@]}"; do
        # shellcheck disable=SC2086
        read -r wall cpu < <(round "${commands[$i]}")
        echo "$r $i $wall $cpu"
    done
done >rounds.txt
median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
printf '%-40s %10s %10s %14s %14s\n' command "wall ms" "cpu ms" "wall ratio" "cpu ratio"
for i in "${!commands[@]}"; do
    wall=$(awk -v i="$i" '$2 == i {print $3}' rounds.txt | median)
    cpu=$(awk -v i="$i" '$2 == i {print $4}' rounds.txt | median)
    wall_ratio=$(awk -v i="$i" '$2 == 1 {b[$1] = $3} $2 == i {a[$1] = $3} END {for (r in a) print a[r] / b[r]}' rounds.txt | median)
    cpu_ratio=$(awk -v i="$i" '$2 == 1 {b[$1] = $4} $2 == i {a[$1] = $4} END {for (r in a) print a[r] / b[r]}' rounds.txt | median)
    printf '%-40s %10s %10s %14.2f %14.2f\n' "${names[$i]}" "$wall" "$cpu" "$wall_ratio" "$cpu_ratio"
done
