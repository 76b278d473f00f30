#!/bin/sh
# Installs the Debian packages that building, running, testing and packaging
# need,
# saying which ones are missing; does nothing when all are there.
set -e
packages="build-essential cmake pkg-config libsdl2-dev libedit-dev libpng-dev \
libgtest-dev libgmock-dev libbenchmark-dev unifont clang libclang-rt-14-dev \
xvfb xdotool imagemagick openbox ed dpkg-dev file groff-base man-db"
missing=""
for p in $packages; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
echo "movra: installing the missing packages:$missing"
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends $missing
