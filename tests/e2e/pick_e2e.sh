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
snap point
click 256 200
key l
snap line
key space
snap pick_mode
click 128 300
snap picked
key l
snap move_lit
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

start_movra window pick.npc 'xa\n'
wid=$(xdotool search --sync --name '^Movra - pick.npc$' | head -n 1)
[ -n "$wid" ] || fail "no window titled 'Movra - pick.npc'"
# Each step waits until the window shows what the headless run showed
# there. The pointer itself (a box round it) is the window's alone: the pencil has
# its hotspot at the top left, the crosshair at its centre.
xdotool mousemove --window "$wid" $((320 * 2 + 1)) $((143 * 2 + 1))
expect_snapshot entry 2 320 143 335 158
click_at 128 300
expect_snapshot point 2 128 300 143 315
click_at 256 200
xdotool key --window "$wid" l
expect_snapshot line 2 256 200 271 215
xdotool key --window "$wid" space
expect_snapshot pick_mode 2 240 184 272 216
click_at 128 300
expect_snapshot picked 2 112 284 144 316
xdotool key --window "$wid" l
expect_snapshot move_lit 2 112 284 144 316
click_at 320 280
expect_snapshot moved 2 304 264 336 296
xdotool key --window "$wid" ctrl+c
finish_movra window 4 'w\nq\n'
cmp -s pick.npc headless/pick.npc || fail "the window wrote other lines: $(cat pick.npc)"
echo "pick e2e: passed"
