#!/usr/bin/env bash
# run-tests.sh -- sets everything up, puts the programs into bin/ and the font
# and samples into run/ (as run-editor.sh does), then runs every test.
#   --sanitize   build and run with AddressSanitizer and UndefinedBehaviorSanitizer
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup-common.sh"

BUILD_DIR="$QUADERNA_ROOT/build-tests"
OPTIONS=(-DQUADERNA_TESTS=ON -DQUADERNA_BENCH=ON -DCMAKE_CXX_FLAGS=-Werror)
if [ "${1:-}" = "--sanitize" ]; then
    BUILD_DIR="$QUADERNA_ROOT/build-sanitize"
    OPTIONS=(-DQUADERNA_TESTS=ON -DQUADERNA_BENCH=OFF -DQUADERNA_SANITIZE=ON)
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi

EnsurePackages "${BUILD_PACKAGES[@]}" xvfb xdotool imagemagick openbox x11-utils clang-format goxel xdg-user-dirs
EnsureNodeTools
# The browser tests (tests/js/web_page.mjs) drive the site in Chromium and in
# Firefox ESR, served by Python's http.server; the palette tests read and
# write PNG images with Pillow (python3-pil, for Debian's python3).
EnsurePackages chromium firefox-esr python3-pil
# The engine tests play qdrtool's Godot 3 files in Godot 3.2.3 (godot3
# draws under Xvfb, godot3-server imports headless) and draw its tilesets
# with Tiled's tmxrasterizer.
EnsurePackages godot3 godot3-server tiled
command -v python3 >/dev/null || EnsurePackages python3
"$QUADERNA_ROOT/tools/build-web.sh"
Build "$BUILD_DIR" "${OPTIONS[@]}"
# The sanitizer build's programs are for the tests alone.
if [ "${1:-}" != "--sanitize" ]; then
    FillBin "$BUILD_DIR"
    FillRunFolder "$BUILD_DIR"
fi
cd "$BUILD_DIR"
ctest --output-on-failure -j "$(nproc)"
