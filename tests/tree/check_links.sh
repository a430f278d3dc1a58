#!/usr/bin/env bash
# check_links.sh [--window MODULE] PROGRAM... -- none of the programs is
# linked with SDL, the editor included: only its window module is, which it
# loads when a window opens.
set -uo pipefail
status=0
if [ "${1:-}" = --window ]; then
    if ! ldd "$2" | grep -qi 'libSDL2'; then
        echo "the window module $2 is not linked with SDL"
        status=1
    fi
    shift 2
fi
for program in "$@"; do
    if ldd "$program" | grep -qi 'libSDL2'; then
        echo "$program is linked with SDL"
        status=1
    fi
done
exit $status
