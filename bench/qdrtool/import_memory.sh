#!/usr/bin/env bash
# import_memory.sh QDRTOOL [QDRTOOL...] -- the peak memory (resident set) and
# the wall time of qdrtool import on two hostile .vox files
# (bench/qdrtool/vox_files.py): one 16 x 16 x 16 model placed 4,096 times
# from a file of 24 KB, and a 120 MB file of one model of 30 million voxels,
# which is refused. Each program given runs on the same files one after the
# other, so two builds can be set side by side; the last column is the bound
# every import keeps, twice the file's size plus 32 MB.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/setup-common.sh"
EnsurePackages time python3
[ $# -ge 1 ] || { echo "usage: $0 QDRTOOL [QDRTOOL...]" >&2; exit 2; }
programs=()
for program in "$@"; do programs+=("$(realpath "$program")"); done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$QUADERNA_ROOT/bench/qdrtool/vox_files.py" "$work"

printf '%-9s %12s %14s %9s %7s %14s  %s\n' file "size (KB)" "peak RSS (KB)" "time (s)" status "bound (KB)" program
cd "$work"
for file in many big; do
    size=$(( $(stat -c %s "$file.vox") / 1024 ))
    for program in "${programs[@]}"; do
        rm -f out.3MP
        status=0
        measured=$(/usr/bin/time -f '%M %e' "$program" import "$file.vox" -o out.3MP 2>&1 >/dev/null | tail -n 1) ||
            status=$?
        printf '%-9s %12s %14s %9s %7s %14s  %s\n' "$file.vox" "$size" "${measured% *}" "${measured#* }" "$status" \
            $(( 2 * size + 32 * 1024 )) "$program"
    done
done
