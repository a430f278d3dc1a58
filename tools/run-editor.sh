#!/usr/bin/env bash
# run-editor.sh -- sets everything up, puts the programs into bin/ and starts
# the editor in the working folder run/ (its font, and DATA with the sample
# objects). Options are passed on to quaderna (--scale N, --fullscreen).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup-common.sh"

EnsurePackages "${BUILD_PACKAGES[@]}"
Build "$QUADERNA_ROOT/build" -DQUADERNA_TESTS=OFF -DQUADERNA_BENCH=OFF
FillBin "$QUADERNA_ROOT/build"
FillRunFolder "$QUADERNA_ROOT/build"
cd "$QUADERNA_ROOT/run"
exec "$QUADERNA_ROOT/bin/quaderna" "$@"
