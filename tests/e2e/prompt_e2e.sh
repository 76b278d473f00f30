#!/bin/sh
# The window at the ":" prompt, while the console waits for a typed line:
# it is drawn again when it needs it (here: resized), F12 writes what it
# shows at once, and its close button hides it at once, until the next
# graphics command shows it again. The console a pipe, and a terminal.
#   prompt_e2e.sh MOVRA COMPARE_WINDOW CLOSE_WINDOW
set -eu
movra=$(realpath "$1")
compare=$(realpath "$2")
close_window=$(realpath "$3")

. "$(dirname "$0")/lib.sh"
cd "$work"

shown() { xdotool search --onlyvisible --class '^movra$' | grep -qx "$wid"; }
hidden() { ! shown; }
# The whole picture, which a compare can read.
f12_written() { [ -f prompt.png ] && "$compare" prompt.png prompt.png 1 >/dev/null 2>&1; }

# wait_until CHECK MESSAGE: up to 5 s.
wait_until() {
    i=0
    until "$1"; do
        i=$((i + 1))
        [ $i -gt 50 ] && fail "$2"
        sleep 0.1
    done
}

# at_prompt NAME COLONS NEXT: the prompt after graphic mode is the COLONS-th
# colon of the output, the one after the next command the NEXT-th.
at_prompt() {
    rm -f prompt.png
    start_movra "$1" prompt.npc 'xc\nxa\n'
    # By its class: in a UTF-8 locale the title is a UTF8_STRING, which
    # xdotool does not read.
    wid=$(xdotool search --sync --class '^movra$' | head -n 1)
    [ -n "$wid" ] || fail "no window of class movra ($1)"
    xdotool key --window "$wid" ctrl+c
    wait_for_colons "$1" "$2"

    # F12 writes what the window shows (the text mode of the prompt) at once.
    xdotool key --window "$wid" F12
    wait_until f12_written "F12 at the prompt wrote nothing ($1)"
    cp prompt.png picture.png
    expect_window "$1-f12" 2

    # Resized, the window shows the picture again at the new size.
    xdotool windowsize "$wid" 1000 700
    expect_window "$1-resized" 1

    "$close_window" "$wid"
    wait_until hidden "the window closed at the prompt is still shown ($1)"
    printf 'xc\n' >&3
    wait_until shown "xc does not show the window again ($1)"
    # xa made the buffer modified: q asks.
    finish_movra "$1" "$3" 'q\ny'
}

# The console a pipe, a terminal line read with libedit (at a UTF-8
# terminal), and one read by the terminal itself (any other locale).
at_prompt pipe 5 6
if command -v script >/dev/null 2>&1; then
    at_terminal=C.UTF-8 at_prompt libedit 8 10
    at_terminal=C at_prompt cooked 5 6
fi
echo "prompt e2e: passed"
