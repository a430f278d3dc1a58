#!/usr/bin/env bash
# man_options.sh MAN_SOURCES QUADERNA QDRLINK QDRTOOL -- the man pages and
# the programs' own help name the same options: each option the help of
# quaderna, of qdrlink, of qdrtool or of one of its verbs prints is in its man
# page, and each option a man page names is in the help; and each value the
# editor's usage names for an option, the man page names for it.
set -uo pipefail
man=$1 quaderna=$2 qdrlink=$3 qdrtool=$4
status=0

options() { grep -oE -- "--[a-z][a-z-]*" | grep -vx -- "--help" | sort -u; }

compare() {  # NAME HELP_TEXT MAN_FILE
    local name=$1 help=$2 page=$3
    local from_help from_man
    from_help=$(options <<<"$help")
    from_man=$(sed 's/\\//g; s/\*//g' "$page" | options)
    for option in $from_help; do
        grep -qx -- "$option" <<<"$from_man" || { echo "$name: $option is in the help but not in $(basename "$page")"; status=1; }
    done
    for option in $from_man; do
        grep -qx -- "$option" <<<"$from_help" || { echo "$name: $option is in $(basename "$page") but not in the help"; status=1; }
    done
}

compare quaderna "$("$quaderna" --help)" "$man/quaderna.1.scd"
# The editor's usage lines name each option's value too ("--scale N",
# "--renderer auto|accelerated|software"), made from the same rows as the
# options: the man page must name them alike.
editor_page=$(sed 's/\\//g; s/\*//g; s/_//g' "$man/quaderna.1.scd")
while IFS= read -r spelled; do
    grep -qF -- "$spelled" <<<"$editor_page" ||
        { echo "quaderna: \"$spelled\" is in the help but not in quaderna.1.scd"; status=1; }
done < <("$quaderna" --help | sed '/^Runs in/,$d' | grep -oE -- "--[a-z][a-z-]* [A-Za-z][A-Za-z|]*" | sort -u)
compare qdrlink "$("$qdrlink" --help)" "$man/qdrlink.1.scd"

tool_help=$("$qdrtool" --help)
verbs=$(sed -n 's/^  \([a-z]*\) .*/\1/p' <<<"$tool_help")
[ -n "$verbs" ] || { echo "qdrtool --help lists no verbs"; exit 1; }
all="$tool_help"
for verb in $verbs; do
    all+=$'\n'"$("$qdrtool" "$verb" --help)"
    grep -q -- "^\*$verb\*" "$man/qdrtool.1.scd" || { echo "qdrtool: the verb $verb is not in qdrtool.1.scd"; status=1; }
done
compare qdrtool "$all --version" "$man/qdrtool.1.scd"
exit $status
