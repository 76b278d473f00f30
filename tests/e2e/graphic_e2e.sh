#!/bin/sh
# Graphic mode in the real window under Xvfb: enter with xa, click three
# points, press L, click " N:Rect "; each screenshot must equal the headless
# snapshot of the same session (but for the pointer), and the file written
# after leaving with Ctrl-C must hold the same lines. Closing the window
# while graphic mode waits leaves it as Ctrl-C does.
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

# The console is a pipe kept open: the lines after xa are sent once graphic
# mode is left, so that its waits never see them.
mkfifo console
start_movra() {
    ASAN_OPTIONS=$no_leak_check "$movra" tour.npc <console >"$1.out" 2>"$1.err" &
    app_pid=$!
    exec 3>console
    printf 'xc\nxa\n' >&3
}
# Sends the rest once the prompt after xa is there (two colons are the
# version line's, one each the prompts before xc, xa and after).
finish_movra() {
    i=0
    until [ "$(tr -cd : <"$1.out" | wc -c)" -ge 5 ]; do
        i=$((i + 1))
        [ $i -gt 100 ] && fail "no prompt after graphic mode in $1.out"
        sleep 0.1
    done
    printf 'w\nq\n' >&3
    exec 3>&-
    wait "$app_pid" || fail "movra ended with an error ($1)"
    app_pid=""
}

start_movra window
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
finish_movra window
cmp -s tour.npc headless/tour.npc || fail "the window wrote other lines: $(cat tour.npc)"

# A closed window ends graphic mode and hides; the lines so far are kept
# and written at the prompt.
rm -f tour.npc
start_movra closed
wid=$(xdotool search --sync --name '^Movra - tour.npc$' | head -n 1)
expect_snapshot entry 2 320 143 335 158
"$close_window" "$wid"
i=0
while xdotool search --onlyvisible --name '^Movra - tour.npc$' | grep -qx "$wid"; do
    i=$((i + 1))
    [ $i -gt 50 ] && fail "the closed window is still shown"
    sleep 0.1
done
finish_movra closed
[ "$(grep -c . tour.npc)" -eq 4 ] || fail "after the close: $(cat tour.npc)"
echo "graphic e2e: passed"
