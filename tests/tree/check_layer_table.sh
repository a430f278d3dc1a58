#!/usr/bin/env bash
# check_layer_table.sh SOURCE_ROOT [LAYER_TABLE] -- INTERNALS.md's table of
# what each folder may use says what the layer table (layers.txt beside this
# script unless named) says, which check_layers.sh enforces: the same
# folders, each with the same folders it may use. A row may name several
# folders; words around the folders' names are the reader's and not
# compared. Prints each difference.
set -uo pipefail
root=$1
table=${2:-$(dirname "$(realpath "$0")")/layers.txt}
doc=$root/INTERNALS.md
[ -r "$table" ] || { echo "cannot read the layer table $table"; exit 2; }
[ -r "$doc" ] || { echo "cannot read $doc"; exit 2; }

# "folder: used used ..." with the used folders sorted, one line a folder.
normal() { sort -u | tr '\n' ' ' | sed 's/ $//'; }

declare -A wanted=()
while IFS= read -r line; do
    line=${line%%#*}
    [[ "$line" == *:* ]] || continue
    wanted[${line%%:*}]=$(tr ' ' '\n' <<<"${line#*:}" | sed '/^$/d' | normal)
done <"$table"

# The rows of the table that follows "What each folder may use", up to the
# first line that is no row; the header and its rule are skipped.
rows=$(awk '/^What each folder may use/ { inside = 1; next }
            inside && /^\|/ { print; seen = 1; next }
            inside && seen { exit }' "$doc" | tail -n +3)
[ -n "$rows" ] || { echo "INTERNALS.md has no table after \"What each folder may use\""; exit 1; }

status=0
declare -A documented=()
while IFS= read -r row; do
    folders=$(cut -d'|' -f2 <<<"$row" | grep -o '`[^`]*`' | tr -d '`' | sed 's|/$||')
    uses=$(cut -d'|' -f3 <<<"$row" | grep -o '`[^`]*`' | tr -d '`' | sed 's|/$||' | normal)
    for folder in $folders; do
        documented[$folder]=1
        if [ -z "${wanted[$folder]+set}" ]; then
            echo "INTERNALS.md names $folder/, which the layer table does not"
            status=1
        elif [ "${wanted[$folder]}" != "$uses" ]; then
            echo "INTERNALS.md lets $folder/ use \"$uses\", the layer table \"${wanted[$folder]}\""
            status=1
        fi
    done
done <<<"$rows"
for folder in "${!wanted[@]}"; do
    [ -n "${documented[$folder]+set}" ] && continue
    echo "the layer table names $folder/, which INTERNALS.md's table does not"
    status=1
done
exit $status
