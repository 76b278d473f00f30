#!/bin/sh
# What a user installs: the staged make install, the Debian package, and
# the manual page.
#   package_test.sh install BUILD_DIR
#   package_test.sh deb BUILD_DIR COMPARE_WINDOW VERSION
#   package_test.sh manpage PAGE
set -eu
mode=$1
shift

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# fail MESSAGE [LOG]: says what went wrong and shows the log that tells why.
fail() {
    echo "FAIL: $1"
    [ $# -lt 2 ] || cat "$2"
    exit 1
}

# The files below ROOT, one path a line, sorted.
tree_of() {
    (cd "$1" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
}

# The program, its page and the examples below PREFIX of ROOT.
expect_files() {
    root=$1 prefix=$2
    printf '%s\n' "$prefix/bin/movra" "$prefix/share/doc/movra/copyright" \
        "$prefix/share/doc/movra/examples/MOVRA.ENV" "$prefix/share/doc/movra/examples/demo.npc" \
        "$prefix/share/locale/en/LC_MESSAGES/movra.mo" "$prefix/share/man/man1/movra.1" \
        >"$work/expected.files"
    tree_of "$root" >"$work/got.files"
    diff "$work/expected.files" "$work/got.files" >"$work/files.out" ||
        fail "installed files differ" "$work/files.out"
}

# Renders the demo of the unpacked examples in folder WHO with PROGRAM.
render() {
    mkdir "$work/$1"
    cp "$work/root/usr/share/doc/movra/examples/"* "$work/$1/"
    (cd "$work/$1" && printf 'xc\nxpn\n' |
        MOVRA_DISPLAY=headless MOVRA_SNAPSHOT_AT_EXIT=pic "$2" demo.npc \
            >"$work/$1.out" 2>"$work/$1.err") ||
        fail "$1 movra ended with $?" "$work/$1.err"
}

case $mode in
install)
    build=$(realpath "$1")
    DESTDIR="$work/stage" cmake --install "$build" --prefix /usr/local >"$work/install.out" 2>&1 ||
        fail "cmake --install" "$work/install.out"
    expect_files "$work/stage" usr/local
    "$work/stage/usr/local/bin/movra" --help >"$work/help.out" || fail "installed movra --help"
    grep -q '^Usage : movra ' "$work/help.out" ||
        fail "no usage line from the installed movra" "$work/help.out"
    # The catalog is found under the prefix the program was installed in.
    printf 'a\nx\n.\nq\nn\n' | LC_ALL=en_US.UTF-8 MOVRA_DISPLAY=headless \
        "$work/stage/usr/local/bin/movra" - >"$work/quit.out" 2>&1 || fail "installed movra" "$work/quit.out"
    grep -q 'Quit without writing? (y/n) n' "$work/quit.out" ||
        fail "no English quit question from the installed movra" "$work/quit.out"
    ;;
deb)
    build=$(realpath "$1")
    compare=$(realpath "$2")
    version=$3
    cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.out" 2>&1 ||
        fail "cpack" "$work/cpack.out"
    deb="$work/out/movra_${version}_$(dpkg --print-architecture).deb"
    [ -f "$deb" ] || fail "no package $deb" "$work/cpack.out"
    for field in Package Version Maintainer Depends; do
        dpkg-deb -f "$deb" "$field" >"$work/$field.field"
    done
    [ "$(cat "$work/Package.field")" = movra ] || fail "Package: $(cat "$work/Package.field")"
    [ "$(cat "$work/Version.field")" = "$version" ] || fail "Version: $(cat "$work/Version.field")"
    grep -Eq '^[^<>]+ <[^<> ]+@[^<> ]+>$' "$work/Maintainer.field" ||
        fail "Maintainer is not 'Name <address>'" "$work/Maintainer.field"
    for library in libc6 libedit2 libpng16-16 libsdl2-2.0-0; do
        grep -Eq "(^|, )$library( |,|$)" "$work/Depends.field" ||
            fail "Depends lacks $library" "$work/Depends.field"
    done

    dpkg-deb -x "$deb" "$work/root"
    expect_files "$work/root" usr
    grep -q '^License: GPL-2+' "$work/root/usr/share/doc/movra/copyright" ||
        fail "no licence in the copyright file"
    "$work/root/usr/bin/movra" --version >"$work/version.out"
    grep -q "^Movra Ver $version " "$work/version.out" ||
        fail "the program's version is not the package's $version" "$work/version.out"

    # The unpacked program renders the demo in batch, after the example
    # start-up script, as the built one does.
    render package "$work/root/usr/bin/movra"
    render build "$build/movra"
    grep -q '"demo.npc" ' "$work/package.out" ||
        fail "the unpacked movra did not read demo.npc" "$work/package.out"
    [ ! -s "$work/package.err" ] || fail "the unpacked movra complained" "$work/package.err"
    "$compare" "$work/package/pic.png" "$work/package/pic.png" 1 >"$work/lit.cmp" ||
        fail "pic.png is not a 640 x 400 picture" "$work/lit.cmp"
    lit=$(sed -n 's/.* lit //p' "$work/lit.cmp")
    [ "$lit" -gt 1000 ] || fail "the rendered demo is nearly black ($lit pixels lit)"
    "$compare" "$work/package/pic.png" "$work/build/pic.png" 1 >"$work/same.out" ||
        fail "the packaged and the built movra render differently" "$work/same.out"
    ;;
manpage)
    page=$(realpath "$1")
    groff -ww -z -t -man "$page" 2>"$work/groff.err" || fail "groff failed" "$work/groff.err"
    [ ! -s "$work/groff.err" ] || fail "groff warns" "$work/groff.err"
    # Laid out for an 80-column terminal, nothing runs past the edge.
    groff -t -man -Tascii -P-cbou -rLL=78n "$page" 2>/dev/null |
        awk 'length($0) > 80 { print; bad = 1 } END { exit bad }' >"$work/wide.out" ||
        fail "lines wider than 80 columns" "$work/wide.out"
    ;;
*)
    echo "unknown mode $mode"
    exit 2
    ;;
esac
