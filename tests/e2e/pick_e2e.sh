#!/bin/sh
# Pick mode in the real window under Xvfb: draw a line, pick it by a click
# on its vertex, choose " L:Move " and click elsewhere. The screenshot must
# equal the headless snapshot of the same session (but for the pointer), and
# the file written after Ctrl-C must hold the moved line, as headless.
#   pick_e2e.sh MOVRA COMPARE_WINDOW
set -eu
movra=$(realpath "$1")
compare=$(realpath "$2")

. "$(dirname "$0")/lib.sh"
cd "$work"

mkdir headless
cat >events <<'END'
snap entry
click 128 300
click 256 200
key l
key space
click 128 300
key l
click 320 280
snap moved
key ctrl-c
END
(cd headless && printf 'xa\nw\nq\n' | MOVRA_DISPLAY=headless MOVRA_EVENTS="$work/events" \
    MOVRA_SNAPSHOT_DIR="$work/headless" "$movra" pick.npc >headless.out 2>headless.err) ||
    fail "headless run"
[ -f headless/moved.png ] || fail "no headless snapshot"
# The line from (1024,1600) to (3072,3200), moved by the click: its first
# point now at (4096,1920).
grep -q '^SLINER (128,60) (64,50)' headless/pick.npc || fail "headless file: $(cat headless/pick.npc)"

click_at() {
    xdotool mousemove --window "$wid" $(($1 * 2 + 1)) $(($2 * 2 + 1)) click 1
    sleep 0.3
}

printf 'xa\nw\nq\n' | ASAN_OPTIONS=$no_leak_check "$movra" pick.npc >window.out 2>window.err &
app_pid=$!
wid=$(xdotool search --sync --name '^Movra - pick.npc$' | head -n 1)
[ -n "$wid" ] || fail "no window titled 'Movra - pick.npc'"
# Clicks wait for graphic mode: the pointer's place is read when a click is
# taken, so one sent before entry would land where the next one points. The
# pointer is put on the cursor (320, 143), a pencil (hotspot 0, 0).
xdotool mousemove --window "$wid" $((320 * 2 + 1)) $((143 * 2 + 1))
cp headless/entry.png picture.png
expect_window entry 2 320 143 335 158
click_at 128 300
click_at 256 200
xdotool key --window "$wid" l
xdotool key --window "$wid" space
click_at 128 300
xdotool key --window "$wid" l
sleep 0.3
click_at 320 280
# The crosshair (hotspot at its centre) is the window's alone.
cp headless/moved.png picture.png
expect_window moved 2 304 264 336 296
xdotool key --window "$wid" ctrl+c
wait "$app_pid" || fail "movra ended with an error"
app_pid=""
cmp -s pick.npc headless/pick.npc || fail "the window wrote other lines: $(cat pick.npc)"
echo "pick e2e: passed"
