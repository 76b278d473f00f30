#!/bin/sh
# Runs one scripted session on the headless screen and compares its
# snapshots with the expected pictures, pixel by pixel. With --update it
# writes the expected pictures instead: only on purpose, after looking at them.
#   run_screens.sh MOVRA COMPARE_WINDOW CASE_DIR [--locale LOCALE] [--update]
#
# A case folder holds: input (the console bytes), optional args (one per
# line), optional events (MOVRA_EVENTS), the files the session reads, and
# expected/NAME.png for every snapshot: each snap event, and exit.png for
# the screen's content when the program ends. Any other expected/NAME is a
# file the session leaves (output: what it wrote to standard output; code:
# its exit code, which must be 0 without one), compared byte for byte;
# --update leaves those alone. The session runs in the C locale, or in
# LOCALE, whose pictures and files are in expected.LOCALE/ instead (a case's
# file "locales" names the locales it runs in besides C, one a line).
set -eu
movra=$(realpath "$1")
compare=$(realpath "$2")
case_dir=$(realpath "$3")
shift 3
locale=C
expected=expected
update=""
while [ $# -gt 0 ]; do
    case $1 in
    --locale) locale=$2 expected=expected.$2; shift 2 ;;
    --update) update=--update; shift ;;
    *) echo "run_screens.sh: unknown option $1" >&2; exit 2 ;;
    esac
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$case_dir"/. "$work"/
cd "$work"
mkdir shots
set --
if [ -f args ]; then
    while IFS= read -r arg; do set -- "$@" "$arg"; done <args
fi
if [ -f events ]; then
    MOVRA_EVENTS="$work/events"
    export MOVRA_EVENTS
fi
unset LANGUAGE
LC_ALL=$locale MOVRA_DISPLAY=headless MOVRA_SNAPSHOT_DIR="$work/shots" MOVRA_SNAPSHOT_AT_EXIT="$work/shots/exit" \
    "$movra" "$@" <input >output 2>errors || code=$?
echo "${code:-0}" >code

if [ "$update" = --update ]; then
    mkdir -p "$case_dir/$expected"
    rm -f "$case_dir/$expected"/*.png
    cp shots/*.png "$case_dir/$expected/"
    echo "updated $(ls shots | wc -l) pictures of $(basename "$case_dir")"
    exit 0
fi

status=0
if [ ! -f "$expected"/code ] && [ "$(cat code)" != 0 ]; then
    echo "FAIL: exit code $(cat code)"
    status=1
fi
for want in "$expected"/*.png; do
    name=$(basename "$want")
    if [ ! -f "shots/$name" ]; then
        echo "FAIL: no snapshot $name"
        status=1
    elif ! "$compare" "shots/$name" "$want" 1 >compared; then
        echo "FAIL: $name: $(cat compared)"
        status=1
    fi
done
for want in "$expected"/*; do
    name=$(basename "$want")
    case $name in *.png) continue ;; esac
    if ! cmp -s "$want" "$name"; then
        echo "FAIL: $name differs from $expected/$name"
        diff "$want" "$name" 2>&1 | head -20
        status=1
    fi
done
for shot in shots/*.png; do
    [ -f "$expected/$(basename "$shot")" ] || { echo "FAIL: unexpected snapshot $(basename "$shot")"; status=1; }
done
[ $status -eq 0 ] || { echo "--- output"; cat output; echo "--- errors"; cat errors; }
exit $status
