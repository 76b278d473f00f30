#!/bin/sh
# Checks every include between the parts of src/ against the table of
# src/layers.txt (which also says how the libraries link). Prints each
# include that breaks a rule.
#   tools/check_includes.sh [SRC]
set -eu
src=${1:-$(dirname "$0")/../src}
table="$src/layers.txt"
status=0
# Every file, by the row of its folder: the deepest row whose folder holds it.
rows=$(grep -v '^#' "$table" | grep ':' | cut -d: -f1)
for file in $(cd "$src" && find . -name '*.[ch]pp' | sed 's|^\./||' | sort); do
    folder=${file%/*}/
    row=""
    for r in $rows; do [ "$r" = "$folder" ] && row=$r; done
    if [ -z "$row" ]; then
        echo "no row in layers.txt for $file"
        status=1
        continue
    fi
    allowed="$row core/ $(grep "^$row:" "$table" | cut -d: -f2-)"
    grep -Hn '^#include "' "$src/$file" | awk -F'"' -v ok="$allowed" '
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
done
[ $status -eq 0 ] && echo "includes run one way"
exit $status
