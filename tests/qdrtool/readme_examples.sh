#!/usr/bin/env bash
# readme_examples.sh README QDRTOOL SAMPLES -- runs the qdrtool examples of the
# README in a folder like run/, with the sample objects in its DATA and the
# README's hillside in ../docs, checks that each succeeds and writes what it
# names, and that the sheets it makes are the pictures the README shows
# (docs/house_sheet.png, docs/house_normals.png, docs/house_classic.png,
# docs/house_slices.png, and the house's and the hillside's renders plain,
# outlined, lined and their shadows), byte for byte. A watch runs until an
# object copied into its folder has been exported, then is ended by SIGINT.
set -euo pipefail
readme=$1
qdrtool=$2
samples=$3
root=$(dirname "$readme")

top=$(mktemp -d)
trap 'rm -rf "$top"' EXIT
work=$top/run
mkdir -p "$work/DATA" "$top/docs"
cp "$samples"/*.3MP "$work/DATA/"
cp "$root/docs/HILLSIDE.3MP" "$top/docs/"

# The fenced block after the marker line.
examples=$(awk '/the qdrtool examples: tests\/qdrtool\/readme_examples.sh/ {found = 1; next}
                found && /^```/ {if (inside) exit; inside = 1; next}
                inside {print}' "$readme")
[ -n "$examples" ] || { echo "no qdrtool examples found in the README"; exit 1; }

cd "$work"
while IFS= read -r line; do
    [ -z "$line" ] && continue
    # Split and globbed as a shell would (DATA/*.3MP).
    # shellcheck disable=SC2206
    words=($line)
    [ "${words[0]}" = qdrtool ] || { echo "not a qdrtool line: $line"; exit 1; }
    echo "== $line"
    if [ "${words[1]}" = watch ]; then
        "$qdrtool" "${words[@]:1}" >watch.out 2>watch.err &
        watcher=$!
        for ((t = 0; t < 500; ++t)); do grep -qs watching watch.err && break; sleep 0.01; done
        grep -q watching watch.err || { echo "$line did not start: $(cat watch.err)"; exit 1; }
        folder=${words[2]}
        output=${words[4]%/}
        cp "$folder/CAR.3MP" "$folder/.copy" && mv "$folder/.copy" "$folder/SAVED.3MP"
        for ((t = 0; t < 500; ++t)); do [ -s "$output/SAVED.png" ] && break; sleep 0.01; done
        kill -INT "$watcher"
        wait "$watcher" || { echo "$line did not end cleanly on SIGINT"; exit 1; }
        [ -s "$output/SAVED.png" ] || { echo "$line did not export a saved object: $(cat watch.err)"; exit 1; }
        grep -q "^$output/SAVED.png: " watch.out || { echo "$line said no export"; exit 1; }
        continue
    fi
    "$qdrtool" "${words[@]:1}" >/dev/null
    for ((i = 1; i < ${#words[@]}; ++i)); do
        if [ "${words[i]}" = -o ]; then
            [ -s "${words[i + 1]}" ] || { echo "$line wrote no ${words[i + 1]}"; exit 1; }
        fi
    done
done <<<"$examples"

for picture in house_sheet.png house_normals.png house_classic.png house_slices.png \
    house_plain.png house_outline.png house_lines.png house_shadow.png \
    hillside_plain.png hillside_outline.png hillside_lines.png hillside_shadow.png; do
    cmp "$picture" "$root/docs/$picture" || {
        echo "docs/$picture is not the one the README's example makes; make it again with that line"
        exit 1
    }
done
echo "== the README's qdrtool examples run, and its pictures are theirs"
