#!/bin/sh
# The colour editor in the real window under Xvfb: open it with C, click
# red level 10 of the current colour, confirm with Space. Each screenshot
# must equal the headless snapshot of the same session (but for the
# pointer), and the file must hold the SETCOLOR line.
#   colour_e2e.sh MOVRA COMPARE_WINDOW
set -eu
movra=$(realpath "$1")
compare=$(realpath "$2")

. "$(dirname "$0")/lib.sh"
cd "$work"

mkdir headless
cat >events <<'END'
key c
snap open
click 600 311
snap changed
key space
move 320 143
idle 2
snap confirmed
key ctrl-c
END
(cd headless && printf 'xa\nw\nq\n' | MOVRA_DISPLAY=headless MOVRA_EVENTS="$work/events" \
    MOVRA_SNAPSHOT_DIR="$work/headless" "$movra" colour.npc >headless.out 2>headless.err) ||
    fail "headless run"
for name in open changed confirmed; do
    [ -f "headless/$name.png" ] || fail "no headless snapshot $name"
done
[ "$(tail -n 1 headless/colour.npc | tr -d '\r')" = "SETCOLOR 7,5,7" ] ||
    fail "headless file: $(cat headless/colour.npc)"

start_movra window colour.npc 'xa\n'
wid=$(xdotool search --sync --name '^Movra - colour.npc$' | head -n 1)
[ -n "$wid" ] || fail "no window titled 'Movra - colour.npc'"
# The pointer where graphic mode put it, on the cursor (320, 143).
xdotool mousemove --window "$wid" $((320 * 2 + 1)) $((143 * 2 + 1))
sleep 0.5
xdotool key --window "$wid" c
# The editor starts the arrow at the top of its panel.
expect_snapshot open 2 576 7 591 22
xdotool mousemove --window "$wid" $((600 * 2 + 1)) $((311 * 2 + 1)) click 1
sleep 0.3
expect_snapshot changed 2 600 311 615 326
xdotool key --window "$wid" space
# Back on the cursor, which graphic mode follows again.
xdotool mousemove --window "$wid" $((320 * 2 + 1)) $((143 * 2 + 1))
expect_snapshot confirmed 2 320 143 335 158
xdotool key --window "$wid" ctrl+c
finish_movra window 4 'w\nq\n'
cmp -s colour.npc headless/colour.npc || fail "the window wrote other lines: $(cat colour.npc)"
echo "colour e2e: passed"
