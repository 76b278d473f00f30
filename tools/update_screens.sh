#!/bin/sh
# Rewrites the expected pictures of the screen tests from the current build:
# run it only after a change that is meant to change the pictures, and look
# at them before committing.   tools/update_screens.sh [BUILD] [CASE...]
set -eu
cd "$(dirname "$0")/.."
build=${1:-build}
[ $# -gt 0 ] && shift
cases=${*:-$(ls -d tests/screens/*/)}
for case in $cases; do
    tests/screens/run_screens.sh "$build/movra" "$build/tests/compare_window" "$case" --update
    if [ -f "$case/locales" ]; then
        while IFS= read -r locale; do
            tests/screens/run_screens.sh "$build/movra" "$build/tests/compare_window" "$case" \
                --locale "$locale" --update
        done <"$case/locales"
    fi
done
