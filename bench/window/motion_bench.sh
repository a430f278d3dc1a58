#!/bin/bash
# motion_bench.sh -- what the real window costs under Xvfb, for each way of
# presenting, side by side in one run, against a yardstick: the smallest SDL2
# program that shows 320 x 200 at scale 3 (bench/window/smallest_window.cpp:
# a streaming texture, the software renderer on the window surface, one full
# present per motion), with and without --aspect. Run by hand; not part of
# the tests.
#
# Usage: bench/window/motion_bench.sh [QUADERNA_BINARY [FONT_FILE [YARDSTICK]]]
# (default: the test build's, build-tests/editor/quaderna and
# build-tests/bench/window/smallest_window). For each setting
# it starts the editor with --verbose in a fresh folder and reports:
#  - first present: the editor's own --verbose figure, from its start (the
#    median of 5 starts); and once, the time a whole `quaderna --help` run
#    takes, which is what loading the program costs before that start;
#  - resident memory and threads once the start-up fade has ended;
#  - idle: CPU over 10 s with nothing happening;
#  - motion: CPU while xdotool moves the pointer 1,000 times, 10 ms apart
#    (about 100 moves a second; the measured rate is printed);
#  - Xvfb: the server's own CPU during the motion, which the software path
#    hands some of its work to;
#  - x yardstick: the motion's CPU as a multiple of the yardstick's, with
#    --aspect of the yardstick's with --aspect.
# CPU figures are user plus system time from /proc, as a share of one core.
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
binary=$(realpath "${1:-$root/build-tests/editor/quaderna}")
font=$(realpath "${2:-$root/build-tests/assets/QUADERNA.BFT}")
yardstick=$(realpath "${3:-$root/build-tests/bench/window/smallest_window}")
editor_binary=$binary
source "$root/tests/window/window_lib.sh"
need_tools Xvfb xdotool
[ -x "$binary" ] || fail "no editor at $binary (run tools/run-tests.sh first)"
[ -x "$yardstick" ] || fail "no yardstick at $yardstick (run tools/run-tests.sh first)"

ticks=$(getconf CLK_TCK)

# The median of 5 first-present times of one setting, in ms.
first_present() {
    local times=()
    for round in 1 2 3 4 5; do
        local folder="$work/start$round"
        mkdir -p "$folder"
        cp "$font" "$folder/"
        # shellcheck disable=SC2068
        (cd "$folder" && exec "$binary" --verbose $@ </dev/null >out 2>err) &
        local pid=$!
        for _ in $(seq 100); do
            grep -q 'first present' "$folder/err" && break
            sleep 0.05
        done
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
        times+=("$(sed -n 's/.*first present \([0-9.]*\) ms.*/\1/p' "$folder/err")")
        rm -rf "$folder"
    done
    printf '%s\n' "${times[@]}" | sort -n | sed -n 3p
}
# CPU ticks (user + system) of a process so far.
cpu() { awk '{print $14 + $15}' "/proc/$1/stat"; }
now() { date +%s.%N; }

# 1,000 moves over the window's middle, each to a new driver position.
moves() {
    for i in $(seq 0 999); do
        echo mousemove --window "$window" $((200 + (i * 7) % 560)) $((100 + (i * 3) % 400)) sleep 0.01
    done
}

start_xvfb
loading=$( (cd "$work" && TIMEFORMAT=%R && time (for _ in $(seq 20); do "$binary" --help >/dev/null; done)) 2>&1)
echo "loading the program (a whole --help run): $(awk -v t="$loading" 'BEGIN {printf "%.1f", t * 1000 / 20}') ms"
printf '%-32s %14s %9s %8s %7s %9s %11s %6s %12s\n' setting "first present" memory threads idle motion "moves/s" \
    Xvfb "x yardstick"
declare -A yard
for setting in "yardstick" "yardstick --aspect" "--renderer accelerated" "--renderer software" "--renderer auto" \
    "--renderer accelerated --aspect" "--renderer software --aspect"; do
    if [[ "$setting" == yardstick* ]]; then
        binary=$yardstick
        first=-
        # shellcheck disable=SC2086
        start_editor "run$RANDOM" ${setting#yardstick}
    else
        binary=$editor_binary
        # shellcheck disable=SC2086
        first=$(first_present $setting)
        # shellcheck disable=SC2086
        start_editor "run$RANDOM" --verbose $setting
    fi
    memory=$(awk '/^VmRSS/ {printf "%.1f MB", $2 / 1024}' "/proc/$editor/status")
    threads=$(awk '/^Threads/ {print $2}' "/proc/$editor/status")

    before=$(cpu "$editor")
    sleep 10
    idle=$(awk -v t=$(($(cpu "$editor") - before)) -v hz="$ticks" 'BEGIN {printf "%.1f %%", 100 * t / hz / 10}')

    before=$(cpu "$editor")
    server=$(cpu "$xvfb")
    start=$(now)
    # shellcheck disable=SC2046
    xdotool $(moves) || fail "xdotool could not move the pointer"
    end=$(now)
    read -r motion rate load < <(awk -v t=$(($(cpu "$editor") - before)) -v x=$(($(cpu "$xvfb") - server)) \
        -v hz="$ticks" -v s="$start" -v e="$end" \
        'BEGIN {w = e - s; printf "%.1f%% %.0f %.1f%%\n", 100 * t / hz / w, 1000 / w, 100 * x / hz / w}')

    key=plain
    [[ "$setting" == *--aspect* ]] && key=aspect
    [[ "$setting" == yardstick* ]] && yard[$key]=${motion%\%}
    times=$(awk -v m="${motion%\%}" -v y="${yard[$key]}" 'BEGIN {printf "%.2f", m / y}')
    printf '%-32s %11s ms %9s %8s %7s %9s %11s %6s %12s\n' "$setting" "$first" "$memory" "$threads" "$idle" "$motion" \
        "$rate" "$load" "$times"
    grep -h 'renderer' "$run/err" | sed 's/^/    /'
    kill "$editor"
    wait "$editor" 2>/dev/null
    editor=
done
