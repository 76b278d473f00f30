#!/bin/sh
# CPU time of movra waiting with its window open in the real window (under
# Xvfb): in graphic mode with the pointer at rest and with the pointer moving
# steadily over the picture (xdotool, one screen pixel every 10 ms, to and
# fro), and at the ":" prompt with the console a pipe and a terminal
# (script(1), libedit). User + system time from /proc/PID/stat over SECONDS s
# each, as a share of one core.
#   idle_cpu.sh MOVRA [SECONDS]
set -eu
movra=$(realpath "$1")
seconds=${2:-10}
compare=/bin/true
. "$(dirname "$0")/../tests/e2e/lib.sh"
cd "$work"

ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# measure WHAT PID: the CPU share of PID over the next SECONDS s.
measure() {
    hz=$(getconf CLK_TCK)
    before=$(ticks "$2")
    sleep "$seconds"
    after=$(ticks "$2")
    echo "$1: $((after - before)) ticks of 1/$hz s in $seconds s" \
        "= $(awk "BEGIN { printf \"%.2f\", 100 * ($after - $before) / $hz / $seconds }")% of one core"
}

# The xdotool commands that move the pointer over window wid to and fro
# along a row, a screen pixel (two window pixels) every 10 ms, for SECONDS s
# and more.
pointer_moves() {
    awk -v wid="$1" -v steps=$((seconds * 100 + 200)) 'BEGIN {
        for (i = 0; i < steps; ++i) {
            x = 200 + (int(i / 400) % 2 ? 400 - i % 400 : i % 400) * 2
            printf "mousemove --window %s %d 500 sleep 0.01 ", wid, x
        }
    }'
}

# idle_at NAME: graphic mode, the pointer at rest and moving, then the
# prompt, each left alone.
idle_at() {
    start_movra "$1" idle.npc 'xc\nxa\n'
    wid=$(xdotool search --sync --class '^movra$' | head -n 1)
    xdotool mousemove --window "$wid" 600 400
    sleep 1
    # At a terminal movra is the child of script(1).
    pid=$(pgrep -P "$app_pid" -x movra || echo "$app_pid")
    if [ "$1" = pipe ]; then
        measure "graphic mode at rest" "$pid"
        # shellcheck disable=SC2046
        xdotool $(pointer_moves "$wid") &
        mover=$!
        sleep 1
        measure "graphic mode, the pointer moving" "$pid"
        kill "$mover" 2>/dev/null || true
        wait "$mover" 2>/dev/null || true
        xdotool mousemove --window "$wid" 600 400
        sleep 1
    fi
    xdotool key --window "$wid" ctrl+c
    sleep 1
    measure "the prompt at rest ($1)" "$pid"
    printf 'q\ny' >&3
    exec 3>&-
    wait "$app_pid" || true
    app_pid=""
}

idle_at pipe
if command -v script >/dev/null 2>&1; then at_terminal=C.UTF-8 idle_at terminal; fi
