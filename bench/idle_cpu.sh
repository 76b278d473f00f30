#!/bin/sh
# CPU time of movra waiting with its window open in the real window (under
# Xvfb), the pointer at rest: in graphic mode, and at the ":" prompt with the
# console a pipe and a terminal (script(1), libedit). User + system time from
# /proc/PID/stat over SECONDS s each, as a share of one core.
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
    echo "$1 at rest: $((after - before)) ticks of 1/$hz s in $seconds s" \
        "= $(awk "BEGIN { printf \"%.2f\", 100 * ($after - $before) / $hz / $seconds }")% of one core"
}

# idle_at NAME: graphic mode, then the prompt, each left alone.
idle_at() {
    start_movra "$1" idle.npc 'xc\nxa\n'
    wid=$(xdotool search --sync --class '^movra$' | head -n 1)
    xdotool mousemove --window "$wid" 600 400
    sleep 1
    # At a terminal movra is the child of script(1).
    pid=$(pgrep -P "$app_pid" -x movra || echo "$app_pid")
    [ "$1" = pipe ] && measure "graphic mode" "$pid"
    xdotool key --window "$wid" ctrl+c
    sleep 1
    measure "the prompt ($1)" "$pid"
    printf 'q\ny' >&3
    exec 3>&-
    wait "$app_pid" || true
    app_pid=""
}

idle_at pipe
if command -v script >/dev/null 2>&1; then at_terminal=C.UTF-8 idle_at terminal; fi
