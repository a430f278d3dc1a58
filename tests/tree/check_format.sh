#!/usr/bin/env bash
# check_format.sh SOURCE_ROOT -- every C++ file of the tree is formatted as the
# committed .clang-format says. Skipped (77) where clang-format is missing.
set -uo pipefail
cd "$1" || exit 2
command -v clang-format >/dev/null || { echo "clang-format is not installed"; exit 77; }
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror
