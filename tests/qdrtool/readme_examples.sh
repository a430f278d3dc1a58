#!/usr/bin/env bash
# readme_examples.sh README QDRTOOL SAMPLES -- runs the qdrtool examples of the
# README in a folder with the sample objects, checks that each succeeds and
# writes what it names, and that the sheets it makes are the pictures the
# README shows (docs/house_sheet.png, docs/house_normals.png,
# docs/house_classic.png), byte for byte.
set -euo pipefail
readme=$1
qdrtool=$2
samples=$3
root=$(dirname "$readme")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/DATA"
cp "$samples"/*.3MP "$work/DATA/"

# The fenced block after the marker line.
examples=$(awk '/the qdrtool examples: tests\/qdrtool\/readme_examples.sh/ {found = 1; next}
                found && /^```/ {if (inside) exit; inside = 1; next}
                inside {print}' "$readme")
[ -n "$examples" ] || { echo "no qdrtool examples found in the README"; exit 1; }

cd "$work"
while IFS= read -r line; do
    [ -z "$line" ] && continue
    read -r -a words <<<"$line"
    [ "${words[0]}" = qdrtool ] || { echo "not a qdrtool line: $line"; exit 1; }
    echo "== $line"
    "$qdrtool" "${words[@]:1}" >/dev/null
    for ((i = 1; i < ${#words[@]}; ++i)); do
        if [ "${words[i]}" = -o ]; then
            [ -s "${words[i + 1]}" ] || { echo "$line wrote no ${words[i + 1]}"; exit 1; }
        fi
    done
done <<<"$examples"

for picture in house_sheet.png house_normals.png house_classic.png; do
    cmp "$picture" "$root/docs/$picture" || {
        echo "docs/$picture is not the one the README's example makes; make it again with that line"
        exit 1
    }
done
echo "== the README's qdrtool examples run, and its pictures are theirs"
