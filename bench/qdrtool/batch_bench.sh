#!/usr/bin/env bash
# batch_bench.sh [QDRTOOL [SAMPLES]] -- qdrtool render over 1,000 objects (the
# samples copied over and over), as whole runs timed side by side: 1,000
# separate calls, one call with -j 1, and one call with -j 8, each replacing
# the outputs of a warm-up round. Each is run
# ROUNDS times (default 5), the three in turn, and the median wall time of
# each and the ratios of the medians are printed, with the processor count.
# Defaults: bin/qdrtool and run/DATA of the tree.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
qdrtool=$(realpath "${1:-$root/bin/qdrtool}")
samples=${2:-$root/run/DATA}
rounds=${ROUNDS:-5}
count=1000

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/IN"
mapfile -t objects < <(ls "$samples"/*.3MP)
for ((i = 0; i < count; ++i)); do
    cp "${objects[i % ${#objects[@]}]}" "$work/IN/OBJ$i.3MP"
done
cd "$work"

# Each way writes into its own folder, where the warm-up round left the
# outputs it replaces, as a pipeline exporting its assets again does.
separate() {
    for f in IN/*.3MP; do
        name=${f#IN/}
        "$qdrtool" render "$f" -o "SEPARATE/${name%.3MP}.png" >/dev/null
    done
}
together() {  # JOBS
    "$qdrtool" render IN/*.3MP -o "J$1/" -j "$1" --quiet 2>/dev/null
}
seconds() {  # COMMAND... -> wall seconds
    local start end
    start=$(date +%s.%N)
    "$@"
    end=$(date +%s.%N)
    echo "$end - $start" | bc -l
}
median() { sort -g | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }

# Warm-up: the program and the inputs in the page cache, the outputs made.
mkdir SEPARATE
separate
together 1
together 8
: >separate.txt >j1.txt >j8.txt
for ((r = 0; r < rounds; ++r)); do
    seconds separate >>separate.txt
    seconds together 1 >>j1.txt
    seconds together 8 >>j8.txt
done
a=$(median <separate.txt) b=$(median <j1.txt) c=$(median <j8.txt)
printf 'render of %d objects, median of %d rounds, %d processors\n' "$count" "$rounds" "$(nproc)"
printf '  %d separate calls   %.3f s\n' "$count" "$a"
printf '  one call, -j 1        %.3f s   %.3f of the separate calls\n' "$b" "$(echo "$b / $a" | bc -l)"
printf '  one call, -j 8        %.3f s   %.3f of -j 1\n' "$c" "$(echo "$c / $b" | bc -l)"
