#!/usr/bin/env bash
# check_layers.sh SOURCE_ROOT -- the layering of the tree: every project
# include of a source file names a folder its own folder may use, only the
# window backend (platform/window/) includes SDL, only the web backend
# (platform/web/) emscripten, and nothing includes the tests. Prints each
# breach.
set -uo pipefail
root=$1
cd "$root" || exit 2

# What each folder may include besides itself. The order is the layering,
# from the bottom up; tests and benchmarks may include anything. The
# platform's folders count one by one: the machine (platform/ itself), the
# kit its backends share, and each backend, which none of the others uses.
declare -A allowed=(
    [common]=""
    [model]="common"
    [platform]="common"
    [platform/kit]="common platform"
    [platform/script]="common platform platform/kit"
    [platform/window]="common platform platform/kit"
    [platform/web]="common platform platform/kit"
    [objfile]="common model"
    [preview]="common model"
    [ui]="common platform"
    [dialogs]="common model platform objfile ui"
    [palette]="common model platform ui"
    [editor]="common model platform platform/script platform/window platform/web objfile preview ui dialogs palette"
    [converter]="common model platform objfile"
    [formats]="common model"
    [sprites]="common model preview formats"
    [qdrtool]="common model objfile preview formats sprites"
    [tools]="common model objfile ui formats"
)

# The folder a path belongs to in the table: its first component, or under
# platform/ the subfolder it lies in.
unit() {
    case $1 in
    platform/*/*) cut -d/ -f1-2 <<<"$1" ;;
    *) cut -d/ -f1 <<<"$1" ;;
    esac
}

status=0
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
    done < <(grep -rn --include='*.h' --include='*.cpp' '^#include "' "$folder" | sed 's/:[0-9]*:/:/')
done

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
tools_ui=$(grep -rn --include='*.h' --include='*.cpp' '#include "ui/' tools | grep -v '"ui/font_layout.h"')
if [ -n "$tools_ui" ]; then
    echo "tools/ may use ui/ only for its font layout: $tools_ui"
    status=1
fi
exit $status
