#!/usr/bin/env bash
# make-package.sh -- builds the Debian package of Quaderna into dist/
# (quaderna_VERSION_ARCH.deb), installed under /usr: the three programs, the
# font and the sample objects, the man pages, the desktop entry and the icon.
# Its dependencies on the system's libraries come from dpkg-shlibdeps.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup-common.sh"

EnsurePackages "${BUILD_PACKAGES[@]}" dpkg-dev file
BUILD_DIR="$QUADERNA_ROOT/build-package"
Build "$BUILD_DIR" -DQUADERNA_TESTS=OFF -DQUADERNA_BENCH=OFF -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr
rm -f "$QUADERNA_ROOT"/dist/quaderna_*.deb
(cd "$BUILD_DIR" && cpack -G DEB >/dev/null)
rm -rf "$QUADERNA_ROOT/dist/_CPack_Packages"
ls "$QUADERNA_ROOT"/dist/quaderna_*.deb
