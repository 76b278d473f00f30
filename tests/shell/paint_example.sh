#!/bin/sh
# The example start-up script's paint macro enters graphic mode on a new,
# empty file too (where its playback has nothing to play) and over the
# demo: graphic mode writes its header lines into the empty buffer, and
# Ctrl-C leaves it for the $= that follows.
#   paint_example.sh MOVRA EXAMPLES
set -u
movra=$(realpath "$1")
examples=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
cp "$examples/demo.npc" .
echo 'key ctrl-c' >events
failures=0
for case in "new.npc 4" "demo.npc 31"; do
    set -- $case
    printf 'paint\n$=\n' |
        MOVRA_DISPLAY=headless MOVRA_EVENTS="$work/events" "$movra" -s "$examples/MOVRA.ENV" "$1" \
            >out 2>err
    if ! grep -qx ":*$2" out; then
        echo "FAIL: paint on $1 did not enter graphic mode:"
        cat out err
        failures=$((failures + 1))
    fi
done
[ "$failures" -eq 0 ] && echo "paint example: all passed"
exit $((failures > 0))
