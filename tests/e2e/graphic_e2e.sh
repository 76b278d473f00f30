#!/bin/sh
# Graphic mode in the real window under Xvfb: enter with xa, click three
# points, press L, click " N:Rect ", turn the wheel; each screenshot must equal the headless
# snapshot of the same session (but for the pointer), and the file written
# after leaving with Ctrl-C must hold the same lines. Closing the window
# while graphic mode waits leaves it as Ctrl-C does. Clicks followed at once
# by motion land where they were made.
#   graphic_e2e.sh MOVRA COMPARE_WINDOW CLOSE_WINDOW
set -eu
movra=$(realpath "$1")
compare=$(realpath "$2")
close_window=$(realpath "$3")

. "$(dirname "$0")/lib.sh"
cd "$work"

# The headless session: its snapshots and its file.
mkdir headless
cat >events <<'END'
snap entry
click 128 300
click 256 200
click 400 300
key l
snap line
click 600 168
snap rect
key ctrl-c
END
(cd headless && printf 'xc\nxa\nw\nq\n' | MOVRA_DISPLAY=headless MOVRA_EVENTS="$work/events" \
    MOVRA_SNAPSHOT_DIR="$work/headless" "$movra" tour.npc >headless.out 2>headless.err) ||
    fail "headless run"
for name in entry line rect; do [ -f "headless/$name.png" ] || fail "no headless snapshot $name"; done
[ "$(grep -c . headless/tour.npc)" -eq 6 ] || fail "headless file: $(cat headless/tour.npc)"

start_movra window tour.npc 'xc\nxa\n'
wid=$(xdotool search --sync --name '^Movra - tour.npc$' | head -n 1)
[ -n "$wid" ] || fail "no window titled 'Movra - tour.npc'"
# The pointer starts on the cursor (320, 143) as a pencil (hotspot 0, 0).
expect_snapshot entry 2 320 143 335 158
click_at 128 300
click_at 256 200
click_at 400 300
xdotool key --window "$wid" l
expect_snapshot line 2 400 300 415 315
# The row lights up in reverse video; the arrow is over it.
click_at 600 168
expect_snapshot rect 2 600 168 615 183
xdotool key --window "$wid" ctrl+c
finish_movra window 5 'w\nq\n'
cmp -s tour.npc headless/tour.npc || fail "the window wrote other lines: $(cat tour.npc)"

# A closed window ends graphic mode and hides; the lines so far are kept
# and written at the prompt.
rm -f tour.npc
start_movra closed tour.npc 'xc\nxa\n'
wid=$(xdotool search --sync --name '^Movra - tour.npc$' | head -n 1)
expect_snapshot entry 2 320 143 335 158
"$close_window" "$wid"
i=0
while xdotool search --onlyvisible --name '^Movra - tour.npc$' | grep -qx "$wid"; do
    i=$((i + 1))
    [ $i -gt 50 ] && fail "the closed window is still shown"
    sleep 0.1
done
finish_movra closed 5 'w\nq\n'
[ "$(grep -c . tour.npc)" -eq 4 ] || fail "after the close: $(cat tour.npc)"
# Clicks each followed at once by motion, sent while the program is stopped
# so that it takes them all in one go: every point lands where its click
# was made, as headless.
mkdir quick
cat >quick/events <<'END'
click 128 300
move 200 100
click 256 200
move 500 380
key l
key ctrl-c
END
(cd quick && printf 'xc\nxa\nw\nq\n' | MOVRA_DISPLAY=headless MOVRA_EVENTS="$work/quick/events" \
    "$movra" quick.npc >headless.out 2>headless.err) || fail "headless run (quick)"
grep -q '^SLINER' quick/quick.npc || fail "headless file (quick): $(cat quick/quick.npc)"
start_movra quick quick.npc 'xc\nxa\n'
wid=$(xdotool search --sync --name '^Movra - quick.npc$' | head -n 1)
expect_snapshot entry 2 320 143 335 158
kill -STOP "$app_pid"
xdotool mousemove --window "$wid" 257 601 click 1 mousemove --window "$wid" 401 201 \
    mousemove --window "$wid" 513 401 click 1 mousemove --window "$wid" 1001 761
xdotool key --window "$wid" l ctrl+c
kill -CONT "$app_pid"
finish_movra quick 5 'w\nq\n'
cmp -s quick.npc quick/quick.npc || fail "quick clicks: $(cat quick.npc)"
# The wheel: up zooms in about the pointer (which comes to the centre with
# its point), down zooms out again; as headless.
mkdir wheel
cat >wheel/events <<'END'
click 128 300
click 256 200
key l
wheel up 256 200
snap wheel_in
wheel down
snap wheel_out
key ctrl-c
END
(cd wheel && printf 'xc\nxa\nq\n' | MOVRA_DISPLAY=headless MOVRA_EVENTS="$work/wheel/events" \
    MOVRA_SNAPSHOT_DIR="$work/headless" "$movra" wheel.npc >headless.out 2>headless.err) ||
    fail "headless run (wheel)"
start_movra wheel wheel.npc 'xc\nxa\n'
wid=$(xdotool search --sync --name '^Movra - wheel.npc$' | head -n 1)
expect_snapshot entry 2 320 143 335 158
click_at 128 300
click_at 256 200
xdotool key --window "$wid" l
xdotool mousemove --window "$wid" 513 401 click 4
expect_snapshot wheel_in 2 320 200 335 215
xdotool click 5
expect_snapshot wheel_out 2 250 194 275 220
xdotool key --window "$wid" ctrl+c
finish_movra wheel 5 'q\n'
echo "graphic e2e: passed"
