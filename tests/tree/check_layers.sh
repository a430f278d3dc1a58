#!/usr/bin/env bash
# check_layers.sh SOURCE_ROOT -- the layering of the tree: every project
# include of a source file names a folder its own folder may use, only the SDL
# backend includes SDL, only the web backend emscripten, and nothing includes
# the tests. Prints each breach.
set -uo pipefail
root=$1
cd "$root" || exit 2

# What each folder may include besides itself. The order is the layering,
# from the bottom up; tests and benchmarks may include anything.
declare -A allowed=(
    [common]=""
    [model]="common"
    [platform]="common"
    [objfile]="common model"
    [preview]="common model"
    [ui]="common platform"
    [dialogs]="common model platform objfile ui"
    [palette]="common model platform ui"
    [editor]="common model platform objfile preview ui dialogs palette"
    [converter]="common model platform objfile"
    [formats]="common model"
    [sprites]="common model"
    [qdrtool]="common model objfile preview formats sprites"
    [tools]="common model objfile ui formats"
)

status=0
for folder in "${!allowed[@]}"; do
    while IFS= read -r line; do
        file=${line%%:*}
        target=$(sed -n 's/.*#include "\([a-z_]*\)\/.*/\1/p' <<<"${line#*:}")
        [ -z "$target" ] && continue
        [ "$target" = "$folder" ] && continue
        if [[ " ${allowed[$folder]} " != *" $target "* ]]; then
            echo "$file includes $target/, which $folder/ may not use: ${line#*:}"
            status=1
        fi
    done < <(grep -rn --include='*.h' --include='*.cpp' '^#include "' "$folder" | sed 's/:[0-9]*:/:/')
done

# Only the window backend knows SDL.
sdl=$(grep -rln --include='*.h' --include='*.cpp' -E '#include [<"]SDL' . | grep -v '^./platform/backend_window.cpp$' | grep -v '^./build')
if [ -n "$sdl" ]; then
    echo "SDL is included outside platform/backend_window.cpp: $sdl"
    status=1
fi
# Only the web backend knows emscripten.
web=$(grep -rln --include='*.h' --include='*.cpp' -E '#include [<"]emscripten' . | grep -v '^./platform/backend_web.cpp$' | grep -v '^./build')
if [ -n "$web" ]; then
    echo "emscripten is included outside platform/backend_web.cpp: $web"
    status=1
fi
# The tools (font, samples) use ui/ only for the font's layout.
tools_ui=$(grep -rn --include='*.h' --include='*.cpp' '#include "ui/' tools | grep -v '"ui/font_layout.h"')
if [ -n "$tools_ui" ]; then
    echo "tools/ may use ui/ only for its font layout: $tools_ui"
    status=1
fi
exit $status
