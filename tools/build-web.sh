#!/usr/bin/env bash
# build-web.sh -- builds the editor for the browser with Debian's emscripten
# and writes the site to build-web/site/ (index.html and the files it loads).
# Serve it with: cd build-web/site && python3 -m http.server
#
# The font and the sample objects are made by their native generators first
# (build-web/host), then the editor is built with emcmake (build-web/wasm).
# The site must stay under SITE_LIMIT bytes; the script fails beyond it.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup-common.sh"

SITE_LIMIT=1500000
WEB_DIR="$QUADERNA_ROOT/build-web"
SITE_DIR="$WEB_DIR/site"

EnsurePackages "${BUILD_PACKAGES[@]}" emscripten node-acorn
# Debian's emscripten runs its JavaScript optimizer with node, which finds
# Debian's acorn only through NODE_PATH.
export NODE_PATH=/usr/share/nodejs

cmake -S "$QUADERNA_ROOT" -B "$WEB_DIR/host" -DCMAKE_BUILD_TYPE=Release -DQUADERNA_TESTS=OFF -DQUADERNA_BENCH=OFF \
    >/dev/null
cmake --build "$WEB_DIR/host" -j "$(nproc)" --target font_file sample_objects

emcmake cmake -S "$QUADERNA_ROOT" -B "$WEB_DIR/wasm" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS=-Werror \
    -DQUADERNA_HOST_ASSETS="$WEB_DIR/host/assets" -DQUADERNA_SITE_DIR="$SITE_DIR" >/dev/null
cmake --build "$WEB_DIR/wasm" -j "$(nproc)"

# The whole site, every file the page loads, in bytes.
size=$(find "$SITE_DIR" -type f -printf '%s\n' | awk '{ total += $1 } END { print total }')
echo "The site in $SITE_DIR: $size bytes (limit $SITE_LIMIT)"
find "$SITE_DIR" -type f -printf '  %f %s\n' | sort
if [ "$size" -gt "$SITE_LIMIT" ]; then
    echo "build-web.sh: the site has grown beyond $SITE_LIMIT bytes" >&2
    exit 1
fi
