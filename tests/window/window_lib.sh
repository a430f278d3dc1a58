# window_lib.sh -- sourced by the window tests and the window benchmark: a
# private X server, the editor in it, its window, and shots of that window.
#
# The caller sets `binary` and `font` (absolute paths) and may set
# `xvfb_screen` (default 1024x768x24). Everything started here is ended by
# the EXIT trap, and the work folder `work` is removed.

work=$(mktemp -d)
xvfb=
wm=
editor=
window=
cleanup() {
    [ -n "$editor" ] && kill "$editor" 2>/dev/null
    [ -n "$wm" ] && kill "$wm" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# Skips (exit 77) when a tool is missing.
need_tools() {
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null; then
            echo "skipped: $tool is not installed"
            exit 77
        fi
    done
}

fail() {
    echo "FAILED: $*"
    for log in "$work"/run*/out "$work"/run*/err; do
        [ -s "$log" ] && { echo "--- $log:"; cat "$log"; }
    done
    exit 1
}

alive() { [ -n "$editor" ] && kill -0 "$editor" 2>/dev/null; }

# A private server on a free display number, which it writes to fd 3.
start_xvfb() {
    Xvfb -displayfd 3 -screen 0 "${xvfb_screen:-1024x768x24}" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb=$!
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    [ -s "$work/display" ] || fail "Xvfb did not start"
    export DISPLAY=":$(head -n1 "$work/display")"
    unset SDL_VIDEODRIVER WAYLAND_DISPLAY
}

# A small window manager, for full screen; waits until it manages the screen.
start_wm() {
    openbox --sm-disable >"$work/wm.log" 2>&1 &
    wm=$!
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.1
    done
    fail "openbox did not start"
}

# start_editor NAME [OPTION...]: the editor in the fresh folder $work/NAME
# (with the font), its output in out and err there; waits for its window
# and the end of the start-up fade. Sets `editor`, `window` and `run`.
# The fade changes the screen every 16 ms for about a second: the screen
# is taken as settled once it stays the same for 0.4 s.
# On a loaded machine SDL's connection to the server fails now and then, and
# the editor says "no display available": such a start is tried again, twice
# at most.
start_editor() {
    run="$work/$1"
    shift
    mkdir -p "$run"
    cp "$font" "$run/" || fail "no font file $font"
    local tries=0
    window=
    shots=0
    while [ -z "$window" ]; do
        tries=$((tries + 1))
        (cd "$run" && exec "$binary" "$@" </dev/null >"$run/out" 2>"$run/err") &
        editor=$!
        for _ in $(seq 150); do
            if ! alive; then
                wait "$editor" 2>/dev/null
                editor=
                break
            fi
            window=$(xdotool search --name '^Quaderna$' 2>/dev/null | head -n1)
            [ -n "$window" ] && break
            sleep 0.1
        done
        [ -n "$window" ] && break
        alive && fail "no window named Quaderna appeared"
        if [ "$tries" -ge 3 ] || ! grep -q 'no display available' "$run/err"; then
            fail "the editor ended before its window appeared"
        fi
        sleep 0.5
    done
    for _ in $(seq 50); do
        xdotool windowfocus "$window" 2>/dev/null && break
        sleep 0.1
    done
    sleep 1
    if can_shoot; then
        local settled=
        for _ in $(seq 25); do
            shot "$work/settle1"
            sleep 0.4
            shot "$work/settle2"
            cmp -s "$work/settle1" "$work/settle2" && settled=1 && break
        done
        [ -n "$settled" ] || fail "the screen did not settle after start-up"
    else
        sleep 1
    fi
    alive || fail "the editor ended at start-up"
}

# Ends the editor with Esc and yes, and checks that it ended with status 0.
quit_editor() {
    xdotool key --delay 12 Escape Return
    local status=
    for _ in $(seq 100); do
        if ! alive; then
            wait "$editor"
            status=$?
            editor=
            break
        fi
        sleep 0.1
    done
    [ -n "$status" ] || fail "the editor did not end after yes"
    [ "$status" -eq 0 ] || fail "the editor ended with status $status"
}

# The window's pixels as raw RGB bytes, so two shots compare with cmp.
shot() { import -window "$window" -depth 8 "rgb:$1" 2>/dev/null; }
can_shoot() { command -v import >/dev/null; }

# Waits (up to about 5 s) until the screen differs from, or equals, a shot.
wait_screen() {  # differ|equal reference
    for _ in $(seq 50); do
        shot "$work/now"
        if cmp -s "$work/now" "$2"; then [ "$1" = equal ] && return 0
        else [ "$1" = differ ] && return 0
        fi
        sleep 0.1
    done
    return 1
}

# The window's size as WIDTHxHEIGHT.
window_size() { xdotool getwindowgeometry "$window" | sed -n 's/ *Geometry: //p'; }

# waits_for VALUE COMMAND...: waits (up to about 5 s) until COMMAND prints VALUE.
waits_for() {
    local value=$1
    shift
    for _ in $(seq 50); do
        [ "$("$@")" = "$value" ] && return 0
        sleep 0.1
    done
    return 1
}

# The window's title now.
title() { xdotool getwindowname "$window" 2>/dev/null; }

# Waits until the window has the size WIDTHxHEIGHT, or the given title.
wait_size() { waits_for "$1" window_size; }
wait_title() { waits_for "$1" title; }

# reference NAME X Y: the scripted display's screen after start-up with the
# pointer at driver position X, Y, as $work/ref/NAME.png.
reference() {
    mkdir -p "$work/ref"
    [ -f "$work/ref/QUADERNA.BFT" ] || cp "$font" "$work/ref/"
    printf 'wait 1\nmouse %d %d 0\nwait 1\nsnap %s.png pointer\n' "$2" "$3" "$1" >"$work/ref/$1.txt"
    (cd "$work/ref" && "$binary" --script "$1.txt" >/dev/null 2>&1) || fail "the scripted display failed for $1"
}

# screenshot_at WX WY X Y: puts the pointer at window position WX, WY and
# presses F12; the file written must hold the scripted display's screen with
# the pointer at driver position X, Y. Leaves the reference in $expected.
screenshot_at() {
    reference "at_$3_$4" "$3" "$4"
    expected="$work/ref/at_$3_$4.png"
    xdotool mousemove --window "$window" "$1" "$2"
    xdotool key --delay 12 F12
    shots=$((shots + 1))
    local name
    name=$(printf 'SHOT%04d.PNG' "$shots")
    wait_title "$name written" || fail "F12 wrote no $name (the title is \"$(title)\")"
    cmp -s "$run/$name" "$expected" ||
        fail "$name (pointer at window $1, $2) is not the scripted screen with the pointer at $3, $4"
}
