#!/bin/sh
# CPU time of graphic mode waiting in the real window (under Xvfb) with the
# pointer at rest over the drawing area: user + system time from
# /proc/PID/stat over 10 s, as a share of one core.
#   graphic_idle_cpu.sh MOVRA [SECONDS]
set -eu
movra=$(realpath "$1")
seconds=${2:-10}
compare=/bin/true
. "$(dirname "$0")/../tests/e2e/lib.sh"
cd "$work"

# Graphic mode waits for the window; its console stays open meanwhile.
mkfifo console
"$movra" idle.npc <console >movra.out 2>movra.err &
app_pid=$!
exec 3>console
printf 'xc\nxa\n' >&3
wid=$(xdotool search --sync --name '^Movra - idle.npc$' | head -n 1)
xdotool mousemove --window "$wid" 600 400
sleep 1

ticks() { awk '{ print $14 + $15 }' "/proc/$app_pid/stat"; }
hz=$(getconf CLK_TCK)
before=$(ticks)
sleep "$seconds"
after=$(ticks)
echo "graphic mode at rest: $((after - before)) ticks of 1/$hz s in $seconds s" \
    "= $(awk "BEGIN { printf \"%.2f\", 100 * ($after - $before) / $hz / $seconds }")% of one core"
xdotool key --window "$wid" ctrl+c
exec 3>&-
wait "$app_pid" || true
app_pid=""
