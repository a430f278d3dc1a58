#!/usr/bin/env bash
# check_layers.sh SOURCE_ROOT [LAYER_TABLE] -- the layering of the tree:
# every project include of a source file names a folder its own folder may
# use by the layer table (layers.txt beside this script unless named), which
# names each folder after the folders it uses; every folder of sources is
# in that table; no file reaches itself through its includes (a cycle of
# files, even inside one folder); only the window backend (platform/window/)
# includes SDL, only the web backend (platform/web/) emscripten, and nothing
# includes the tests. Prints each breach; a cycle with its path.
set -uo pipefail
root=$1
table=${2:-$(dirname "$(realpath "$0")")/layers.txt}
[ -r "$table" ] || { echo "cannot read the layer table $table"; exit 2; }
table=$(realpath "$table")
cd "$root" || exit 2

status=0

# What each folder may include besides itself, from the table: "folder: uses".
# The table runs from the bottom up, so a folder may use only folders named
# above it: the folders themselves can form no cycle.
declare -A allowed=()
while IFS= read -r line; do
    line=${line%%#*}
    [[ "$line" == *:* ]] || continue
    folder=${line%%:*}
    uses=$(echo ${line#*:})
    for used in $uses; do
        if [ -z "${allowed[$used]+set}" ]; then
            echo "the layer table lets $folder/ use $used/, which it does not name above it"
            status=1
        fi
    done
    allowed[$folder]=$uses
done <"$table"
[ "${#allowed[@]}" -gt 0 ] || { echo "the layer table $table names no folder"; exit 2; }

# The folder a path belongs to in the table: its first component, or under
# platform/ the subfolder it lies in; "." for a file at the root.
unit() {
    local path=$1
    case $path in
    platform/*/*)
        path=${path#platform/}
        echo "platform/${path%%/*}"
        ;;
    */*) echo "${path%%/*}" ;;
    *) echo . ;;
    esac
}

# The tree's own source files, as paths from the root: in a git checkout
# those it tracks or would (so no build folder, whatever its name, counts),
# elsewhere every file but those of build folders and installed node modules.
if [ "$(git rev-parse --show-toplevel 2>/dev/null)" = "$(pwd -P)" ]; then
    sources=$(git ls-files --cached --others --exclude-standard -- '*.h' '*.cpp' |
        while IFS= read -r file; do [ -f "$file" ] && echo "$file"; done | sort)
else
    sources=$(find . \( -name 'build*' -o -name node_modules -o -name .git \) -prune -o \
        -type f \( -name '*.h' -o -name '*.cpp' \) -print | sed 's|^\./||' | sort)
fi

for folder in "${!allowed[@]}"; do
    while IFS= read -r line; do
        file=${line%%:*}
        [ "$(unit "$file")" = "$folder" ] || continue
        included=$(sed -n 's/.*#include "\([a-z_/]*\.h\)".*/\1/p' <<<"${line#*:}")
        [[ "$included" == */* ]] || continue
        target=$(unit "$included")
        [ "$target" = "$folder" ] && continue
        if [[ " ${allowed[$folder]} " != *" $target "* ]]; then
            echo "$file includes $target/, which $folder/ may not use: ${line#*:}"
            status=1
        fi
    done < <(grep -rn --include='*.h' --include='*.cpp' '^#include "' "$folder" 2>/dev/null | sed 's/:[0-9]*:/:/')
done

# A folder of sources missing from the table would be held to nothing.
declare -A unnamed=()
while IFS= read -r file; do
    case $file in tests/* | bench/* | "") continue ;; esac
    folder=$(unit "$file")
    [ -n "${allowed[$folder]+set}" ] || unnamed[$folder]=$file
done <<<"$sources"
for folder in "${!unnamed[@]}"; do
    echo "${unnamed[$folder]} lies in $folder/, which the layer table does not name"
    status=1
done

# No cycle of files. A node is a header together with its .cpp (what the
# .cpp includes, the header's users depend on), or a .cpp without one; an
# edge is an include of a file of the tree. Every include that closes a
# cycle is printed with the cycle's path, each step with the file whose
# include makes it.
cycles=$(
    for file in $sources; do
        sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file" | while IFS= read -r included; do
            [ -f "$included" ] && echo "$file $included"
        done
    done | awk '
        function node(path) { sub(/\.(h|cpp)$/, "", path); return path }
        {
            from = node($1); to = node($2)
            if (from == to || ((from, to) in via)) next
            via[from, to] = $1 " includes " $2
            edges[from] = edges[from] " " to
            nodes[from] = 1; nodes[to] = 1
        }
        function visit(n,    list, count, i, next_, k, path, how) {
            state[n] = 1; stack[++depth] = n
            count = split(edges[n], list, " ")
            for (i = 1; i <= count; i++) {
                next_ = list[i]
                if (state[next_] == 1) {
                    for (k = depth; stack[k] != next_; k--) {}
                    path = next_; how = ""
                    for (; k < depth; k++) {
                        path = path " -> " stack[k + 1]
                        how = how via[stack[k], stack[k + 1]] ", "
                    }
                    print "a cycle of includes: " path " -> " next_ " (" how via[n, next_] ")"
                } else if (state[next_] == 0) {
                    visit(next_)
                }
            }
            depth--; state[n] = 2
        }
        END {
            total = 0
            for (n in nodes) order[++total] = n
            # In name order, so a run reports the same cycles the same way.
            for (i = 2; i <= total; i++) {
                v = order[i]
                for (j = i - 1; j >= 1 && order[j] > v; j--) order[j + 1] = order[j]
                order[j + 1] = v
            }
            for (i = 1; i <= total; i++) if (state[order[i]] == 0) visit(order[i])
        }'
)
if [ -n "$cycles" ]; then
    echo "$cycles"
    status=1
fi

# Only the window backend knows SDL (and, no part of the program, the unit
# test of its keys and the window benchmark's yardstick).
sdl=$(grep -rln --include='*.h' --include='*.cpp' -E '#include [<"]SDL' . | grep -v '^./platform/window/' |
    grep -v -e '^./tests/window/sdl_keys_test.cpp$' -e '^./bench/window/smallest_window.cpp$' | grep -v '^./build')
if [ -n "$sdl" ]; then
    echo "SDL is included outside platform/window/: $sdl"
    status=1
fi
# Only the web backend knows emscripten.
web=$(grep -rln --include='*.h' --include='*.cpp' -E '#include [<"]emscripten' . | grep -v '^./platform/web/' | grep -v '^./build')
if [ -n "$web" ]; then
    echo "emscripten is included outside platform/web/: $web"
    status=1
fi
# The tools (font, samples) use ui/ only for the font's layout.
tools_ui=$(grep -rn --include='*.h' --include='*.cpp' '#include "ui/' tools 2>/dev/null | grep -v '"ui/font_layout.h"')
if [ -n "$tools_ui" ]; then
    echo "tools/ may use ui/ only for its font layout: $tools_ui"
    status=1
fi
exit $status
