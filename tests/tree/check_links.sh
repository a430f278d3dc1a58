#!/usr/bin/env bash
# check_links.sh PROGRAM... -- none of the programs is linked with SDL: only
# the editor opens a window.
set -uo pipefail
status=0
for program in "$@"; do
    if ldd "$program" | grep -qi 'libSDL2'; then
        echo "$program is linked with SDL"
        status=1
    fi
done
exit $status
