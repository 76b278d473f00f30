#!/bin/sh
# Compiles a catalog of po/ (kept in UTF-8) into a .mo file whose texts are
# in CP932, the program's Shift-JIS, so that its msgids are the program's
# own bytes. msgconv's notes on non-ASCII msgids are shown only when it fails.
#   build_catalog.sh PO MO
set -eu
po=$1
mo=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
if ! msgconv --to-code=CP932 "$po" -o "$tmp/cp932.po" 2>"$tmp/notes"; then
    cat "$tmp/notes" >&2
    exit 1
fi
mkdir -p "$(dirname "$mo")"
msgfmt --check -o "$mo" "$tmp/cp932.po"
