# Shared by the e2e scripts: a private Xvfb, waiting for output lines, and
# screenshots of the window compared with a headless picture. The caller
# sets compare (the compare_window program) and sources this file.

# The C locale's texts, which the expected pictures show.
unset LC_ALL LC_MESSAGES LANGUAGE
LANG=C
export LANG

work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
    exec 9>&- 3>&- 2>/dev/null || true
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    for f in "$work"/*.out "$work"/*.err; do
        [ -f "$f" ] && { echo "--- $f"; cat "$f"; }
    done
    exit 1
}

for tool in Xvfb xdotool import; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "skipped: $tool is not installed"
        exit 77
    fi
done

# A console that is open and says nothing: $work/input, a FIFO this shell
# holds open on fd 9 (write to it with >&9). Key waits in the window take the
# console's bytes too, and its end as 0x1A, so an idle one must stay open.
hold_input() {
    mkfifo "$work/input"
    exec 9<>"$work/input"
}

# Waits until NAME.out holds COLONS colons: wait_for_colons NAME COLONS.
wait_for_colons() {
    i=0
    until [ "$(tr -cd : <"$1.out" | wc -c)" -ge "$2" ]; do
        i=$((i + 1))
        [ $i -gt 100 ] && fail "no prompt after graphic mode in $1.out"
        sleep 0.1
    done
}

# Runs movra FILE with a console that stays open (fd 3 writes to it) and
# sends it COMMANDS: start_movra NAME FILE COMMANDS (output in NAME.out and
# NAME.err).
# With at_terminal set (to a locale), movra runs at a terminal of script(1).
start_movra() {
    rm -f console
    mkfifo console
    if [ -n "${at_terminal:-}" ]; then
        ASAN_OPTIONS=$no_leak_check LANG=$at_terminal script -qfec "'$movra' '$2'" /dev/null \
            <console >"$1.out" 2>"$1.err" &
    else
        ASAN_OPTIONS=$no_leak_check "$movra" "$2" <console >"$1.out" 2>"$1.err" &
    fi
    app_pid=$!
    exec 3>console
    printf "$3" >&3
}

# Sends COMMANDS once NAME.out holds COLONS colons (the version line has two,
# each prompt one), then ends the console and waits for movra to end:
# finish_movra NAME COLONS COMMANDS. So graphic mode's key waits never see
# the commands after it, and movra stays until xdotool has given its window
# every event of the last key (xdotool fails on a window that is gone).
finish_movra() {
    wait_for_colons "$1" "$2"
    printf "$3" >&3
    exec 3>&-
    wait "$app_pid" || fail "movra ended with an error ($1)"
    app_pid=""
}

# Waits up to 10 s until file holds a line matching pattern.
wait_for_line() {
    i=0
    while ! grep -q "$2" "$1" 2>/dev/null; do
        i=$((i + 1))
        [ $i -gt 100 ] && fail "no line '$2' in $1"
        sleep 0.1
    done
}

# Screenshots window wid until compare_window accepts it against
# $work/picture.png at scale (the window presents at its own pace); up to
# 5 s. Without a box the two must be equal; with a box x0 y0 x1 y1 the
# differences must lie inside it, and there must be some.
expect_window() {
    name=$1
    scale=$2
    shift 2
    i=0
    while :; do
        import -window "$wid" "$work/shot-$name.png"
        if "$compare" "$work/shot-$name.png" "$work/picture.png" "$scale" "$@" >"$work/$name.cmp" &&
            { [ $# -eq 0 ] || ! grep -q '^differ 0 ' "$work/$name.cmp"; }; then
            return 0
        fi
        i=$((i + 1))
        [ $i -gt 25 ] && fail "$name: $(cat "$work/$name.cmp")"
        sleep 0.2
    done
}

# Waits until the window equals the headless snapshot headless/NAME.png:
# expect_snapshot NAME SCALE [box of the window's own pointer].
expect_snapshot() {
    cp "headless/$1.png" picture.png
    expect_window "$@"
}

# Clicks at screen pixel (x, y) of window $wid and gives the program time to
# take it.
click_at() {
    xdotool mousemove --window "$wid" $(($1 * 2 + 1)) $(($2 * 2 + 1)) click 1
    sleep 0.3
}

# SDL loads and unloads system libraries (X11, D-Bus, input methods) whose
# leaks at exit a leak checker cannot place; our own code's are checked by
# the unit tests. Prefix for the runs with a window.
no_leak_check="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

Xvfb -displayfd 3 -screen 0 1400x900x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.err" &
xvfb_pid=$!
i=0
while [ ! -s "$work/display" ]; do
    i=$((i + 1))
    [ $i -gt 100 ] && fail "Xvfb did not start"
    sleep 0.1
done
DISPLAY=:$(cat "$work/display")
export DISPLAY
unset WAYLAND_DISPLAY MOVRA_DISPLAY MOVRA_EVENTS MOVRA_SNAPSHOT_AT_EXIT MOVRA_SNAPSHOT_DIR
export SDL_VIDEODRIVER=x11 MOVRA_SCALE=2
