#!/usr/bin/env bash
# check_layers_test.sh CHECK_LAYERS CHECK_LAYER_TABLE -- the layer checks on
# small made-up trees: a cycle of files is found, inside one folder or
# across folders, and printed with its path; a .cpp and its header are one
# node; an include against the table, a table whose folders use each other
# and a folder the table does not name are reported; a tree that keeps the rules passes in silence. And an
# INTERNALS.md whose table differs from the layer table is reported.
set -uo pipefail
check=$(realpath "$1")
check_table=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ok=1

# tree NAME FILE=INCLUDES...: a fresh tree in $work/NAME with a table of two
# layers (low, and high above it) and the files given, each including the
# comma-separated headers after its "=".
tree() {
    local root=$work/$1
    shift
    mkdir -p "$root"
    printf '# layers of the fixture\nlow:\nhigh: low\n' >"$root/layers.txt"
    for spec in "$@"; do
        local file=${spec%%=*} includes=${spec#*=}
        mkdir -p "$root/$(dirname "$file")"
        printf '// %s\n' "$file" >"$root/$file"
        local included
        for included in ${includes//,/ }; do printf '#include "%s"\n' "$included" >>"$root/$file"; done
    done
}

# expect NAME STATUS [LINE...]: the check of tree NAME ends with STATUS and
# prints exactly the lines given (in any order). CHECK (default: the layer
# check) names the check.
expect() {
    local name=$1 status=$2
    shift 2
    local out actual
    out=$(bash "${CHECK:-$check}" "$work/$name" "$work/$name/layers.txt" 2>&1)
    actual=$?
    local wanted
    wanted=$(printf '%s\n' "$@" | sed '/^$/d' | sort)
    if [ "$actual" -ne "$status" ] || [ "$(sort <<<"$out" | sed '/^$/d')" != "$wanted" ]; then
        echo "FAILED: $name: status $actual (not $status), printed:"
        echo "$out"
        echo "--- instead of:"
        echo "$wanted"
        ok=0
    fi
}

# Keeps every rule: a .cpp includes its own header and one below it.
tree clean low/a.h=low/b.h low/a.cpp=low/a.h low/b.h= high/c.h=low/a.h high/c.cpp=high/c.h,low/b.h
expect clean 0

# Three files of one folder, each through its .cpp: a.cpp -> b.h,
# b.cpp -> c.h, c.cpp -> a.h.
tree three low/a.h= low/a.cpp=low/a.h,low/b.h low/b.h= low/b.cpp=low/b.h,low/c.h low/c.h= low/c.cpp=low/c.h,low/a.h
expect three 1 "a cycle of includes: low/a -> low/b -> low/c -> low/a (low/a.cpp includes low/b.h, low/b.cpp includes low/c.h, low/c.cpp includes low/a.h)"

# Two headers of two folders (the lower one breaking the layers as well).
tree across high/h.h=low/l.h low/l.h=high/h.h
expect across 1 "a cycle of includes: high/h -> low/l -> high/h (high/h.h includes low/l.h, low/l.h includes high/h.h)" \
    'low/l.h includes high/, which low/ may not use: #include "high/h.h"'

# A table whose folders use each other: low is named before the folder it
# would use.
tree folders_round low/a.h= high/b.h=low/a.h
printf 'low: high\nhigh: low\n' >"$work/folders_round/layers.txt"
expect folders_round 1 "the layer table lets low/ use high/, which it does not name above it"

# A folder of sources the table does not name.
tree unnamed low/a.h= stray/s.cpp=low/a.h
expect unnamed 1 "stray/s.cpp lies in stray/, which the layer table does not name"

# internals NAME ROW...: tree NAME's INTERNALS.md with a table of the rows.
internals() {
    local name=$1
    shift
    tree "$name"
    {
        printf '# Internals\n\nWhat each folder may use besides itself:\n\n| folder | may use |\n|---|---|\n'
        printf '%s\n' "$@"
        printf '\nAnd so on.\n'
    } >"$work/$name/INTERNALS.md"
}
internals documented '| `low/` | nothing |' '| `high/` | `low/`, and no other |'
CHECK=$check_table expect documented 0
internals two_rows_one_wrong '| `low/`, `high/` | `low/` |'
CHECK=$check_table expect two_rows_one_wrong 1 'INTERNALS.md lets low/ use "low", the layer table ""'
internals missing_and_extra '| `low/` | nothing |' '| `side/` | `low/` |'
CHECK=$check_table expect missing_and_extra 1 "INTERNALS.md names side/, which the layer table does not" \
    "the layer table names high/, which INTERNALS.md's table does not"

[ "$ok" -eq 1 ] && echo "passed"
[ "$ok" -eq 1 ]
