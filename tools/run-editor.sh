#!/usr/bin/env bash
# run-editor.sh -- sets everything up and starts the editor in the working
# folder run/ (its font, and DATA with the sample objects). Options are passed
# on to quaderna (--scale N, --fullscreen).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup-common.sh"

EnsurePackages "${BUILD_PACKAGES[@]}"
Build "$QUADERNA_ROOT/build" -DQUADERNA_TESTS=OFF -DQUADERNA_BENCH=OFF

RUN_DIR="$QUADERNA_ROOT/run"
mkdir -p "$RUN_DIR/DATA"
cp "$QUADERNA_ROOT/build/assets/QUADERNA.BFT" "$RUN_DIR/"
# The samples are copied only where no file of that name is: the user's own
# objects are never overwritten.
if [ -d "$QUADERNA_ROOT/build/assets/DATA" ]; then
    cp -n "$QUADERNA_ROOT/build/assets/DATA/"* "$RUN_DIR/DATA/" 2>/dev/null || true
fi
cd "$RUN_DIR"
exec "$QUADERNA_ROOT/build/editor/quaderna" "$@"
