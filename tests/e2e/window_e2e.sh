#!/bin/sh
# The real window under Xvfb. A driver program draws a picture and reads keys
# and clicks the way graphic mode does; the window's screenshot must equal,
# pixel by pixel after scaling down, the headless picture of the same
# session; the pointer must be drawn at its place with its hotspot; a click
# must read as 13, the cursor key up as 0x1E; F12 writes the picture (never
# through a link); a resized window keeps the aspect; closing the window ends
# a wait as ESC and in command mode hides it until the next graphics command.
#   window_e2e.sh WINDOW_DRIVER COMPARE_WINDOW CLOSE_WINDOW
set -eu
driver=$(realpath "$1")
compare=$(realpath "$2")
close_window=$(realpath "$3")

. "$(dirname "$0")/lib.sh"
cd "$work"

# The headless picture of the session.
printf 'snap picture\nkey q\nkey x\n' >events
MOVRA_DISPLAY=headless MOVRA_EVENTS="$work/events" MOVRA_SNAPSHOT_DIR="$work" \
    "$driver" </dev/null >headless.out 2>headless.err || fail "headless run"
[ -f picture.png ] || fail "no headless snapshot"

# The same session in the window, with a console that gives no keys.
hold_input
ASAN_OPTIONS=$no_leak_check "$driver" <input >window.out 2>window.err &
app_pid=$!
wait_for_line window.out '^ready'
wid=$(xdotool search --sync --name '^Movra - e2e.npc$' | head -n 1)
[ -n "$wid" ] || fail "no window titled 'Movra - e2e.npc'"
expect_window picture 2

# The pointer: the crosshair (hotspot 8, 8) over screen pixel (100, 120),
# which is window pixel (201, 241) at scale 2.
xdotool mousemove --window "$wid" 201 241
xdotool key p
wait_for_line window.out '^key 112 100 120$'
expect_window pointer 2 92 112 107 127

xdotool click 1
wait_for_line window.out '^key 13 100 120$'
xdotool key Up
wait_for_line window.out '^key 30 100 120$'
xdotool type a
wait_for_line window.out '^key 97 100 120$'
xdotool click 3
wait_for_line window.out '^key 8 100 120$'

# F12 writes what the window shows next to the edited file, as a file of
# its own: a link of that name (here one to nowhere) is never followed.
ln -s "$work/nowhere.png" e2e.png
xdotool key F12
i=0
until [ -f e2e-2.png ] && "$compare" e2e-2.png picture.png 1 >f12.cmp; do
    i=$((i + 1))
    [ $i -gt 50 ] && fail "F12: $(cat f12.cmp 2>/dev/null)"
    sleep 0.1
done
[ ! -e nowhere.png ] || fail "F12 wrote through a link"

# A resized window keeps the aspect: the largest whole scale that fits,
# centred on black.
xdotool key h
wait_for_line window.out '^key 104 '
xdotool windowsize "$wid" 1000 700
expect_window resized 1

# The final wait ends on a key in the window, or when it is closed (as ESC).
xdotool key q
wait_for_line window.out '^waiting$'
"$close_window" "$wid"
wait_for_line window.out '^final 27$'

# Closed in command mode, it hides until the next graphics command.
wait_for_line window.out '^command mode$'
shown() { xdotool search --onlyvisible --name '^Movra - e2e.npc$' | grep -qx "$wid"; }
shown || fail "window not shown after the wait"
"$close_window" "$wid"
i=0
while shown; do
    i=$((i + 1))
    [ $i -gt 50 ] && fail "closed window still shown"
    sleep 0.1
done
touch reopen
wait_for_line window.out '^reopened$'
shown || fail "window not shown again"
xdotool key e
wait_for_line window.out '^end 101$'
wait "$app_pid" || fail "driver ended with an error"
app_pid=""
echo "window e2e: passed"
