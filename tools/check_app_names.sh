#!/bin/sh
# Checks that only src/app/ names the App: the parts below it work on the
# sessions the app builds for them. Prints every other use.
#   tools/check_app_names.sh [SRC]
set -eu
src=${1:-$(dirname "$0")/../src}
if grep -rnw --include='*.[ch]pp' -e 'App' "$src" | grep -v "^$src/app/"; then
    echo "App named outside app/"
    exit 1
fi
echo "App only in app/"
