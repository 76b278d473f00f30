#!/bin/sh
# Fails when a test of the build has a name that is not plain to read and to
# type (letters, digits and _ . / : -) or is 150 characters or longer.
#   check_test_names.sh BUILD
set -eu
names=$(ctest --test-dir "$1" -N | LC_ALL=C sed -n 's/^ *Test *#[0-9]*: //p')
[ -n "$names" ] || { echo "no tests listed in $1"; exit 1; }
bad=$(printf '%s\n' "$names" | LC_ALL=C grep -a -v -E '^[A-Za-z0-9_./:-]{1,149}$' || true)
if [ -n "$bad" ]; then
    echo "test names that are hard to read or too long:"
    printf '%s\n' "$bad" | LC_ALL=C cut -c1-200
    exit 1
fi
echo "$(printf '%s\n' "$names" | wc -l) test names, all plain"
