#!/bin/sh
# Checks that the includes between the parts of src/ run one way, as
# docs/design.md says: each part includes only itself, the parts below it and
# core/, which includes nothing else. An entry ending in "/" allows a folder,
# any other entry one header.
#   tools/check_includes.sh [SRC]
set -eu
src=${1:-$(dirname "$0")/../src}
status=0
check() { # FILES... -- ALLOWED...
    files=""
    while [ "$1" != -- ]; do files="$files $1"; shift; done
    shift
    # shellcheck disable=SC2086
    grep -Hn '^#include "' $files | awk -F'"' -v ok="$* core/" '
        BEGIN { n = split(ok, allowed, " ") }
        {
            fine = 0
            for (i = 1; i <= n; ++i) {
                a = allowed[i]
                if (a ~ /\/$/ ? index($2, a) == 1 : $2 == a) { fine = 1; break }
            }
            if (!fine) { print "upward: " $0; bad = 1 }
        }
        END { exit bad }' || status=1
}
below_dialogs="ui/ picture/ buffer/ platform/"
check "$src"/core/* --
check "$src"/platform/* -- platform/
check "$src"/buffer/* -- buffer/
check "$src"/picture/* -- picture/ buffer/ platform/
check "$src"/naplps/* -- naplps/ picture/ buffer/ platform/
check "$src"/render/* -- render/ naplps/ picture/ buffer/ platform/
check "$src"/ui/* -- ui/ platform/
check "$src"/dialogs/* -- dialogs/ $below_dialogs
# The model draws nothing and reads no input: no platform, no ui.
check "$src"/graphic/model/* -- graphic/model/ picture/ buffer/
check "$src"/graphic/view/* -- graphic/view/ graphic/model/ graphic/session.hpp dialogs/ render/ \
    $below_dialogs
check "$src"/graphic/modes/* -- graphic/modes/ graphic/view/ graphic/model/ \
    graphic/session.hpp dialogs/ $below_dialogs
check "$src"/graphic/*.?pp -- graphic/ dialogs/ $below_dialogs
# The line editor reaches up only to enter graphic mode.
check "$src"/editor/* -- editor/ graphic/graphic_mode.hpp render/ naplps/ picture/ buffer/ \
    platform/ app/
check "$src"/app/* -- app/ editor/ graphic/ dialogs/ ui/ render/ naplps/ picture/ buffer/ \
    platform/
[ $status -eq 0 ] && echo "includes run one way"
exit $status
