#!/usr/bin/env bash
# batch_scale.sh [QDRTOOL [SAMPLES [OTHER]]] -- how one qdrtool call's time
# grows with its number of files: `render` (the default style) of 1,000 and
# of 10,000 objects (the four samples copied over and over into one folder),
# each call into a fresh output folder, with -j 1 and with -j 8, on the disk
# and on a tmpfs, all timed side by side in one run. Each is run ROUNDS times
# (default 5), in turn; printed are the median wall times, the ratio of
# 10,000 files to 1,000 (a run whose cost follows its work gives 10), and on
# 1,000 files -j 8 against -j 1. With OTHER (another build of qdrtool), each
# figure of it is measured in the same rounds and printed beside.
# The folders: DISK_DIR (default /var/tmp) and TMPFS_DIR (default /dev/shm);
# the kind of file system of each is printed with its figures.
# Defaults: bin/qdrtool, and the samples of the build's assets/DATA
# (build-tests/ or build/ of the tree).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
programs=("$(realpath "${1:-$root/bin/qdrtool}")")
[ -n "${3:-}" ] && programs+=("$(realpath "$3")")
samples=${2:-}
if [ -z "$samples" ]; then
    for build in build-tests build; do
        if [ -f "$root/$build/assets/DATA/HOUSE.3MP" ]; then
            samples=$root/$build/assets/DATA
            break
        fi
    done
fi
[ -n "$samples" ] || { echo "batch_scale.sh: no samples: build the tree, or name their folder" >&2; exit 2; }
rounds=${ROUNDS:-5}
counts=(1000 10000)
jobs=(1 8)
places=(disk tmpfs)

objects=()
for name in HOUSE TREE CAR FIGURE; do
    [ -f "$samples/$name.3MP" ] || { echo "batch_scale.sh: no $samples/$name.3MP" >&2; exit 2; }
    objects+=("$samples/$name.3MP")
done

declare -A base
base[disk]=$(mktemp -d "${DISK_DIR:-/var/tmp}/batch-scale.XXXXXX")
base[tmpfs]=$(mktemp -d "${TMPFS_DIR:-/dev/shm}/batch-scale.XXXXXX")
results=$(mktemp -d)
trap 'rm -rf "${base[disk]}" "${base[tmpfs]}" "$results"' EXIT
for place in "${places[@]}"; do
    for count in "${counts[@]}"; do
        mkdir "${base[$place]}/IN$count"
        for ((i = 0; i < count; ++i)); do
            cp "${objects[i % ${#objects[@]}]}" "${base[$place]}/IN$count/OBJ$i.3MP"
        done
    done
done

# One call over every file of IN$count into a fresh folder; the old one is
# removed first, and its blocks given back, outside the time.
run() {  # PROGRAM PLACE COUNT JOBS -> wall seconds
    local folder=${base[$2]} start end
    rm -rf "$folder/OUT"
    sync
    cd "$folder"
    start=$(date +%s.%N)
    "$1" render IN"$3"/*.3MP -o OUT/ -j "$4" --quiet 2>/dev/null
    end=$(date +%s.%N)
    cd - >/dev/null
    echo "$end - $start" | bc -l
}
median() { sort -g | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }

# Warm-up: the programs and the inputs in the page cache.
for p in "${!programs[@]}"; do
    for place in "${places[@]}"; do run "${programs[p]}" "$place" 1000 8 >/dev/null; done
done
for ((r = 0; r < rounds; ++r)); do
    for place in "${places[@]}"; do
        for count in "${counts[@]}"; do
            for j in "${jobs[@]}"; do
                for p in "${!programs[@]}"; do
                    run "${programs[p]}" "$place" "$count" "$j" >>"$results/$p-$place-$count-$j"
                done
            done
        done
    done
done

printf 'render of 1,000 and 10,000 objects into a fresh folder, median of %d rounds, %d processors\n' \
    "$rounds" "$(nproc)"
for p in "${!programs[@]}"; do printf '  [%d] %s\n' "$p" "${programs[p]}"; done
for place in "${places[@]}"; do
    printf '%s (%s, %s)\n' "$place" "${base[$place]%/*}" "$(stat -f -c %T "${base[$place]}")"
    for p in "${!programs[@]}"; do
        declare -A small=()
        for j in "${jobs[@]}"; do
            small[$j]=$(median <"$results/$p-$place-1000-$j")
            large=$(median <"$results/$p-$place-10000-$j")
            printf '  [%d] -j %d   1,000 files %7.3f s   10,000 files %7.3f s   %6.2f times\n' \
                "$p" "$j" "${small[$j]}" "$large" "$(echo "$large / ${small[$j]}" | bc -l)"
        done
        printf '  [%d] 1,000 files: -j 8 takes %.3f of -j 1\n' "$p" "$(echo "${small[8]} / ${small[1]}" | bc -l)"
    done
done
