#!/usr/bin/env bash
# batch_memory.sh QDRTOOL [QDRTOOL...] -- the peak memory (resident set) and
# the wall time of one run of qdrtool sheet over 15 copies of the full object
# (32 x 32 cells, all 28 floors), 360 directions at --scale 3: sheets of
# 138,240 x 399 pixels, 55 megapixels, near the limit of 64, each about
# 250 MB while it is made. Each program given runs at the default -j (one a
# processor) and --memory (1 GiB), then with -j 1, then with a budget too
# large to bind (--memory 1048576; a program without --memory refuses it), so
# that two builds can be set side by side. The peak of the default run must
# stay within 1.1 GiB (1,153,434 KB): the script ends with status 1 when a
# program's does not.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/setup-common.sh"
EnsurePackages time python3
[ $# -ge 1 ] || { echo "usage: $0 QDRTOOL [QDRTOOL...]" >&2; exit 2; }
programs=()
for program in "$@"; do programs+=("$(realpath "$program")"); done
bound=1153434

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/IN"
python3 - "$work/IN" <<'PYTHON'
import sys
cells = bytearray([32, 32])
for x in range(33):
    for y in range(33):
        for z in range(28):
            cells.append(0 if x == 32 or y == 32 else 1 + (x + y + z) % 25)
for k in range(1, 26):
    cells += bytes([(k * 5) % 64, (k * 11) % 64, (k * 17) % 64])
for i in range(15):
    with open(f"{sys.argv[1]}/FULL{i:02d}.3MP", "wb") as f:
        f.write(cells)
PYTHON

echo "15 sheets of 55 megapixels in one run, $(nproc) processors"
printf '%-18s %14s %9s %7s  %s\n' run "peak RSS (KB)" "time (s)" status program
cd "$work"
status=0
for program in "${programs[@]}"; do
    for run in "default" "-j 1" "--memory 1048576"; do
        options=()
        [ "$run" = default ] || read -ra options <<<"$run"
        rm -rf OUT
        result=0
        measured=$(/usr/bin/time -f '%M %e' "$program" sheet IN/*.3MP -o OUT/ --directions 360 --scale 3 --quiet \
            "${options[@]}" 2>&1 >/dev/null | tail -n 1) || result=$?
        printf '%-18s %14s %9s %7s  %s\n' "$run" "${measured% *}" "${measured#* }" "$result" "$program"
        if [ "$run" = default ] && [ "${measured% *}" -gt "$bound" ]; then
            echo "  over the bound of $bound KB: $program" >&2
            status=1
        fi
    done
done
exit $status
