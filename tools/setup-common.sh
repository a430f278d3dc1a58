#!/usr/bin/env bash
# setup-common.sh -- shared by run-editor.sh and run-tests.sh: installs the
# Debian packages that are missing (as root), configures and builds, puts the
# built programs into bin/ and prepares the working folder run/.
set -euo pipefail

QUADERNA_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# EnsurePackages PACKAGE...: installs what is missing with apt-get when run as
# root; otherwise prints the exact command and stops.
EnsurePackages() {
    local missing=()
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -eq 0 ]; then
        echo "Installing: ${missing[*]}"
        apt-get update -qq
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
    else
        echo "These Debian packages are missing. Install them with:" >&2
        echo "  sudo apt-get install -y ${missing[*]}" >&2
        exit 1
    fi
}

BUILD_PACKAGES=(cmake g++ make pkg-config libsdl2-dev libpng-dev zlib1g-dev libdeflate-dev googletest libgtest-dev
                libbenchmark-dev nlohmann-json3-dev libtinygltf-dev libcli11-dev scdoc)

# EnsureNodeTools -- Node.js and the npm packages the tests read our files
# with (tests/js, pinned by its package-lock.json). A Node.js already on the
# machine is used as it is.
EnsureNodeTools() {
    command -v node >/dev/null || EnsurePackages nodejs
    command -v npm >/dev/null || EnsurePackages npm
    (cd "$QUADERNA_ROOT/tests/js" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
}

# Build BUILD_DIR [CMAKE OPTIONS...] -- configure and build everything there.
Build() {
    local dir=$1
    shift
    cmake -S "$QUADERNA_ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    cmake --build "$dir" -j "$(nproc)"
}

# The programs that FillBin puts into bin/, wherever their build keeps them,
# and the editor's window module, which the editor looks for beside itself.
PROGRAMS=(quaderna qdrlink qdrtool)
MODULES=(quaderna-window.so)

# FillBin BUILD_DIR -- copies the programs built there into bin/ of the tree,
# the one place both commands fill. Each copy replaces the old one in one
# step, so a program that is running from bin/ goes on undisturbed.
FillBin() {
    local dir=$1 bin="$QUADERNA_ROOT/bin"
    mkdir -p "$bin"
    for name in "${PROGRAMS[@]}" "${MODULES[@]}"; do
        local built
        built=$(find "$dir" -maxdepth 3 -type f -name "$name" -perm -u+x -print -quit)
        [ -n "$built" ] || continue
        cp "$built" "$bin/.$name.new"
        mv -f "$bin/.$name.new" "$bin/$name"
    done
}

# FillRunFolder BUILD_DIR -- the working folder run/: the font built there and
# DATA with the sample objects. Samples are copied only where no file of that
# name is: the user's own objects are never overwritten.
FillRunFolder() {
    local dir=$1 run="$QUADERNA_ROOT/run"
    mkdir -p "$run/DATA"
    cp "$dir/assets/QUADERNA.BFT" "$run/"
    if [ -d "$dir/assets/DATA" ]; then
        cp -n "$dir/assets/DATA/"* "$run/DATA/" 2>/dev/null || true
    fi
}
