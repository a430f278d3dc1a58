#!/bin/sh
# run_fuzzers.sh -- builds the libFuzzer targets with clang in a build directory
# of their own and runs each for a bounded time; fails on the first crash.
#
# Environment: FUZZ_SECONDS (default 30) per target, FUZZ_BUILD_DIR (default
# build-fuzz in the source tree). Crash inputs are kept in the build directory.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
build_dir=${FUZZ_BUILD_DIR:-$source_dir/build-fuzz}
seconds=${FUZZ_SECONDS:-30}
targets="fuzz_object_reader fuzz_legacy_reader fuzz_vox_reader"

generator=""
if command -v ninja >/dev/null 2>&1; then generator="-G Ninja"; fi
# shellcheck disable=SC2086
cmake -S "$source_dir" -B "$build_dir" $generator \
    -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQUADERNA_FUZZ=ON -DQUADERNA_BENCH=OFF
# shellcheck disable=SC2086
cmake --build "$build_dir" --target $targets

for target in $targets; do
    corpus="$build_dir/fuzz-corpus/$target"
    artifacts="$build_dir/fuzz-artifacts/$target/"
    mkdir -p "$corpus" "$artifacts"
    echo "== $target for $seconds s"
    "$build_dir/tests/fuzz/$target" -max_total_time="$seconds" -artifact_prefix="$artifacts" \
        -print_final_stats=1 "$corpus"
done
echo "== all fuzz targets ran without a crash"
