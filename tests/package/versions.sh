#!/usr/bin/env bash
# versions.sh VERSION QUADERNA QDRLINK QDRTOOL CHANGELOG -- the three programs
# say the version the package is built with, and end with status 0; qdrlink
# says it after its title, as every run of it begins. The package's newest
# changelog entry is of that version too.
set -uo pipefail
version=$1 quaderna=$2 qdrlink=$3 qdrtool=$4 changelog=$5
status=0

check() {  # NAME EXPECTED_OUTPUT PROGRAM
    local name=$1 expected=$2 output code
    output=$("$3" --version </dev/null)
    code=$?
    if [ "$code" -ne 0 ] || [ "$output" != "$expected" ]; then
        printf '%s --version ended with status %d and printed:\n%s\nexpected:\n%s\n' "$name" "$code" "$output" "$expected"
        status=1
    fi
}

# From a folder without the font: a version needs none.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 2
check quaderna "quaderna $version" "$quaderna"
check qdrtool "qdrtool $version" "$qdrtool"
title=$'\x20QDR Link, Version 1.0\n turns .QDR objects of version 2 into .3MP objects\n made for the Quaderna object editor\n'
check qdrlink "$title"$'\n'"qdrlink $version" "$qdrlink"
newest=$(head -n 1 "$changelog")
[[ "$newest" == "quaderna ($version) "* ]] || { echo "the changelog's newest entry is not $version: $newest"; status=1; }
exit $status
