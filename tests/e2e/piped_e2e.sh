#!/bin/sh
# Piped input with a real window (SDL's dummy driver, no display needed): the
# window's key waits, and graphic mode, take the pipe's bytes, and its end, as
# they do without a window, so the session ends by itself.
#   piped_e2e.sh MOVRA PICTURE_SCRIPT
set -eu
movra=$(realpath "$1")
script=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
cp "$script" demo.npc

fail() {
    printf "FAIL: %s\n" "$*"
    od -c out | tail -n 5
    cat err
    exit 1
}

run() {
    code=0
    printf "$1" | env -u DISPLAY -u WAYLAND_DISPLAY -u MOVRA_DISPLAY SDL_VIDEODRIVER=dummy \
        timeout 20 "$movra" demo.npc >out 2>err || code=$?
    [ "$code" -ne 124 ] || fail "'$1' did not end"
    [ "$code" -eq 0 ] || fail "'$1' ended with code $code"
}

# The final wait of xp takes the empty line; then the input ends.
run 'xc\nxp\n\n'
grep -q "$(printf '\007'):" out || fail "no bell, then a prompt"
# The final wait meets the end of the input (0x1A); step mode's waits take
# the bytes, q quitting at the second command.
run 'xc\nxp'
run 'xc\nxps\n q'
# In graphic mode the bytes are keys: Ctrl-C leaves it, the prompt takes
# the rest.
run 'xa\n\003w out.npc\nq\n'
[ "$(tr -d '\r' <out.npc)" = "$(tr -d '\r' <demo.npc)" ] || fail "out.npc: $(cat out.npc)"
# The end of the input leaves graphic mode as Ctrl-C does, and then ends the
# program; so does it after the bytes graphic mode took as keys.
run 'xa\n'
run 'xa\nw out.npc\nq\n'
echo "piped e2e: passed"
