#!/bin/sh
# Playback in the real window under Xvfb: movra plays a picture script (xp);
# during the playback's final wait the window's screenshot must equal, pixel
# by pixel after scaling down, the headless snapshot of the same playback,
# and a key in the window ends the wait.
#   playback_e2e.sh MOVRA COMPARE_WINDOW PICTURE_SCRIPT
set -eu
movra=$(realpath "$1")
compare=$(realpath "$2")
script=$(realpath "$3")

. "$(dirname "$0")/lib.sh"
cd "$work"
cp "$script" pic.npc

# The headless picture: the final wait takes the events.
printf 'snap picture\nkey x\n' >events
printf 'xp\nq\n' | MOVRA_DISPLAY=headless MOVRA_EVENTS="$work/events" MOVRA_SNAPSHOT_DIR="$work" \
    "$movra" pic.npc >headless.out 2>headless.err || fail "headless run"
[ -f picture.png ] || fail "no headless snapshot"
"$compare" picture.png picture.png 1 >lit.cmp
lit=$(sed -n 's/.* lit //p' lit.cmp)
[ "$lit" -gt 1000 ] || fail "the played picture is nearly black ($lit pixels lit)"

# Full screen needs a window manager, started before the window opens so
# that it manages the window from the start.
wm_pid=""
if command -v openbox >/dev/null 2>&1; then
    openbox >openbox.out 2>&1 &
    wm_pid=$!
    i=0
    until xdotool search --class Openbox >/dev/null 2>&1; do
        i=$((i + 1))
        if [ $i -gt 100 ]; then
            echo "openbox did not start: full screen not checked"
            kill "$wm_pid" 2>/dev/null || true
            wm_pid=""
            break
        fi
        sleep 0.1
    done
fi

# The same playback in the window; its console stays open and quiet until
# the window's key has ended the final wait.
bell=$(printf '\007')
hold_input
ASAN_OPTIONS=$no_leak_check "$movra" pic.npc <input >window.out 2>window.err &
printf 'xp\n' >&9
app_pid=$!
wait_for_line window.out "$bell"
wid=$(xdotool search --sync --name '^Movra - pic.npc$' | head -n 1)
[ -n "$wid" ] || fail "no window titled 'Movra - pic.npc'"
expect_window playback 2

# Alt+Enter: full screen with the aspect kept, and back. Full screen needs a
# window manager; the picture then stands scaled 2 in the middle.
if [ -n "$wm_pid" ]; then
    geometry() { xdotool getwindowgeometry "$wid" | sed -n 's/.*Geometry: //p'; }
    wait_geometry() {
        i=0
        while [ "$(geometry)" != "$1" ]; do
            i=$((i + 1))
            [ $i -gt 50 ] && fail "window geometry $(geometry), expected $1"
            sleep 0.1
        done
    }
    # The window manager takes a moment to manage the window.
    i=0
    until xdotool windowactivate --sync "$wid" 2>/dev/null; do
        i=$((i + 1))
        [ $i -gt 50 ] && fail "the window manager did not take the window"
        sleep 0.1
    done
    xdotool key --window "$wid" alt+Return
    wait_geometry 1400x900
    # The window presents the new size at its own pace.
    i=0
    while :; do
        import -window root full.png
        convert full.png -crop 1280x800+60+50 +repage full-picture.png
        "$compare" full-picture.png picture.png 2 >full.cmp && break
        i=$((i + 1))
        [ $i -gt 25 ] && fail "full screen: $(cat full.cmp)"
        sleep 0.2
    done
    xdotool key --window "$wid" alt+Return
    wait_geometry 1280x800
    kill "$wm_pid" 2>/dev/null || true
fi
xdotool mousemove --window "$wid" 10 10 key x
wait_for_line window.out "$bell:"
printf 'q\n' >&9
# The quit question, if the buffer counts as modified, is answered there too.
i=0
while kill -0 "$app_pid" 2>/dev/null; do
    grep -q '(y/n)' window.out && xdotool key y
    i=$((i + 1))
    [ $i -gt 100 ] && fail "movra did not end"
    sleep 0.1
done
wait "$app_pid" || fail "movra ended with an error"
app_pid=""
echo "playback e2e: passed"
