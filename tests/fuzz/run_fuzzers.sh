#!/bin/sh
# run_fuzzers.sh -- builds the libFuzzer targets with clang in a build directory
# of their own and runs them under AddressSanitizer and
# UndefinedBehaviorSanitizer; fails on the first crash, leak, undefined
# behaviour or broken rule.
#
# The .3MP and .QDR readers and the palette readers (GIMP, .hex, JASC-PAL,
# Adobe Swatch Exchange, PNG; from seeds of their formats, write_palette_seeds)
# run for FUZZ_SECONDS each (default 30). qdrtool
# import runs on FUZZ_VOX_RUNS inputs (default 1,000,000) of the structure-aware
# .vox generator, from a seed corpus of files that once got past the reader
# (write_vox_seeds), and no single allocation may pass 256 MB.
#
# Environment: FUZZ_SECONDS, FUZZ_VOX_RUNS, FUZZ_BUILD_DIR (default
# build-fuzz in the source tree). Crash inputs are kept in the build
# directory; `fuzz_vox_import FILE` replays one.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
build_dir=${FUZZ_BUILD_DIR:-$source_dir/build-fuzz}
seconds=${FUZZ_SECONDS:-30}
vox_runs=${FUZZ_VOX_RUNS:-1000000}
timed_targets="fuzz_object_reader fuzz_legacy_reader fuzz_gimp_palette fuzz_hex_palette fuzz_jasc_palette
    fuzz_ase_palette fuzz_png_palette"

generator=""
if command -v ninja >/dev/null 2>&1; then generator="-G Ninja"; fi
# shellcheck disable=SC2086
cmake -S "$source_dir" -B "$build_dir" $generator \
    -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQUADERNA_FUZZ=ON -DQUADERNA_BENCH=OFF
# shellcheck disable=SC2086
cmake --build "$build_dir" --target $timed_targets fuzz_vox_import write_vox_seeds write_palette_seeds

# The palette readers start from a few files of their formats.
"$build_dir/tests/fuzz/write_palette_seeds" "$build_dir/fuzz-seeds"
for target in $timed_targets; do
    corpus="$build_dir/fuzz-corpus/$target"
    seeds="$build_dir/fuzz-seeds/$target"
    artifacts="$build_dir/fuzz-artifacts/$target/"
    mkdir -p "$corpus" "$seeds" "$artifacts"
    echo "== $target for $seconds s"
    "$build_dir/tests/fuzz/$target" -max_total_time="$seconds" -artifact_prefix="$artifacts" \
        -print_final_stats=1 "$corpus" "$seeds"
done

target=fuzz_vox_import
corpus="$build_dir/fuzz-corpus/$target"
seeds="$build_dir/fuzz-seeds/$target"
artifacts="$build_dir/fuzz-artifacts/$target/"
mkdir -p "$corpus" "$seeds" "$artifacts"
"$build_dir/tests/fuzz/write_vox_seeds" "$seeds"
echo "== $target for $vox_runs inputs"
started=$(date +%s)
"$build_dir/tests/fuzz/$target" -runs="$vox_runs" -max_len=32768 -malloc_limit_mb=256 \
    -artifact_prefix="$artifacts" -print_final_stats=1 "$corpus" "$seeds"
echo "== $target: $vox_runs inputs in $(( $(date +%s) - started )) s"
echo "== all fuzz targets ran without a crash"
