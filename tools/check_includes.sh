#!/bin/sh
# Checks that the includes between the folders of src/ run one way, as the
# README's layout says: each folder includes only itself, the folders below
# it and core/ (key codes, geometry, status, interrupt, settings), which
# includes nothing else.
#   tools/check_includes.sh [SRC]
set -eu
src=${1:-$(dirname "$0")/../src}
status=0
check() { # FOLDER_OR_FILES... -- ALLOWED...
    files=""
    while [ "$1" != -- ]; do files="$files $1"; shift; done
    shift
    # shellcheck disable=SC2086
    grep -Hn '^#include "' $files | awk -F'"' -v ok=" $* core " '
        { n = split($2, part, "/"); top = n > 1 ? part[1] : $2 }
        index(ok, " " top " ") == 0 { print "upward: " $0; bad = 1 }
        END { exit bad }' || status=1
}
check "$src"/core/* --
check "$src"/platform/* -- platform
check "$src"/buffer/* -- buffer
check "$src"/ui/* -- ui platform
check "$src"/picture/* -- picture buffer platform
check "$src"/naplps/* -- naplps picture buffer platform
check "$src"/render/* -- render naplps picture buffer platform
check "$src"/dialogs/* -- dialogs ui picture buffer platform
for upper in editor graphic; do
    check "$src/$upper"/* -- editor graphic dialogs ui render naplps picture buffer platform app
done
[ $status -eq 0 ] && echo "includes run one way"
exit $status
