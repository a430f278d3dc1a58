#!/usr/bin/env bash
# check_links.sh [--window MODULE] PROGRAM... -- none of the programs is
# linked with SDL, the editor included: only its window module is, which it
# loads when a window opens.
set -u
status=0
# ldd's list is read whole first: grep -q stops at its first match, and a
# writer still writing would end on SIGPIPE.
links_sdl() { local list; list=$(ldd "$1") && grep -qi 'libSDL2' <<<"$list"; }
if [ "${1:-}" = --window ]; then
    if ! links_sdl "$2"; then
        echo "the window module $2 is not linked with SDL"
        status=1
    fi
    shift 2
fi
for program in "$@"; do
    if links_sdl "$program"; then
        echo "$program is linked with SDL"
        status=1
    fi
done
exit $status
