#!/bin/sh
# Installs the Debian packages that building, running, testing and packaging
# need, saying which ones are missing, and generates the English locale the
# tests run sessions in; does nothing when all is there.
set -e
packages="build-essential cmake pkg-config libsdl2-dev libedit-dev libpng-dev \
libgtest-dev libgmock-dev libbenchmark-dev unifont clang libclang-rt-14-dev \
xvfb xdotool imagemagick openbox ed dpkg-dev file groff-base man-db gettext locales"
test_locale=en_US.UTF-8
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
missing=""
for p in $packages; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
    echo "movra: installing the missing packages:$missing"
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends $missing
fi
if ! locale -a 2>/dev/null | grep -qix 'en_US\.utf-\?8'; then
    echo "movra: generating the locale $test_locale (Debian's locales)"
    $sudo sed -i "s/^# *$test_locale UTF-8/$test_locale UTF-8/" /etc/locale.gen
    grep -q "^$test_locale UTF-8" /etc/locale.gen ||
        echo "$test_locale UTF-8" | $sudo tee -a /etc/locale.gen >/dev/null
    $sudo locale-gen
fi
