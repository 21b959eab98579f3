#!/usr/bin/env bash
# The Debian package and the install as a user gets them. Builds the package (scripts/package.sh,
# which builds the dishaim target alone), unpacks it into a throwaway root and checks: the files
# and where they lie, the installed program run from an empty directory with no --pictures
# through a whole calculation (it must find its own pictures) and through the golden key scripts
# (the packaged build is the same program), --version against the package's version, the
# AppStream metainfo, the desktop entry, lintian (no errors) and the manual page as man shows it.
# Then `cmake --install` into temporary prefixes from that tree (the dishaim target alone built)
# and from a fully built tree, and the program run from there.
#
#   tests/package/run_package_test.sh FULL_BUILD_DIR   (a tree built with every target)
set -uo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
full_build="${1:?usage: $0 FULL_BUILD_DIR}"
golden="$top/tests/golden"
# shellcheck source=tests/support/shell_checks.sh
source "$top/tests/support/shell_checks.sh"
ok() { echo "ok: $*"; }

deb="$("$top/scripts/package.sh")" || { echo "FAIL: scripts/package.sh"; exit 1; }
version="$(dpkg-deb -f "$deb" Version)"
arch="$(dpkg --print-architecture)"
[ "$(basename "$deb")" = "dishaim_${version}_${arch}.deb" ] &&
    [ "$deb" = "$top/build/package/dishaim_${version}_${arch}.deb" ] ||
    fail "the package is $deb, not build/package/dishaim_${version}_${arch}.deb"
root="$work/root"
dpkg-deb -x "$deb" "$root"

# The files, each where Debian and the program expect it.
expected=(usr/bin/dishaim
          "usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/dishaim/dishaim-window.so"
          usr/share/applications/dishaim.desktop
          usr/share/man/man1/dishaim.1.gz usr/share/doc/dishaim/copyright
          usr/share/doc/dishaim/changelog.gz)
for picture in REDAVOZ VUZERI1 DIZUDO2 USA END VEKLOGO; do
    expected+=("usr/share/dishaim/pictures/$picture.OVL")
done
for size in 16 32 48 64 128 256; do
    expected+=("usr/share/icons/hicolor/${size}x${size}/apps/dishaim.png")
done
for file in "${expected[@]}"; do
    [ -f "$root/$file" ] || fail "the package lacks /$file"
done
for size in 16 32 48 64 128 256; do
    icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/dishaim.png"
    [ -f "$icon" ] && ! file "$icon" | grep -q "PNG image data, $size x $size," &&
        fail "the ${size}x${size} icon is $(file -b "$icon")"
done
metainfo=("$root"/usr/share/metainfo/*.metainfo.xml)
[ -f "${metainfo[0]}" ] || fail "the package has no AppStream metainfo"
[ -e "$root/usr/bin/pictures" ] && fail "pictures beside /usr/bin"
ok "the package's files ($(dpkg-deb -c "$deb" | grep -vc '/$') of them)"

# A headless run from an empty directory, no --pictures: the installed pictures must be found.
# run_from NAME PROGRAM KEYS: the text dump and status against the golden run of those keys.
mkdir -p "$work/empty"
run_from() {
    local name="$1" program="$2" golden_run="$3" status=0
    (cd "$work/empty" && "$program" --headless --keys-file "$golden/scripts/$golden_run.keys" \
        --dump-text "$work/$name.txt" --dump-png "$work/$name.png" \
        >/dev/null 2>"$work/$name.err") || status=$?
    if [ "$status" != "$(cat "$golden/expected/$golden_run.status")" ] ||
        ! cmp -s "$work/$name.txt" "$golden/expected/$golden_run.txt" ||
        ! cmp -s "$work/$name.png" "$golden/expected/$golden_run.png"; then
        fail "$name: status $status, $(head -c 200 "$work/$name.err");" \
             "the dumps differ from $golden_run's"
    else
        ok "$name"
    fi
}
run_from "the package's program through a whole calculation" "$root/usr/bin/dishaim" \
    results_west
run_from "the package's program to the orderly end" "$root/usr/bin/dishaim" orderly_end
if "$golden/run_corpus.sh" "$root/usr/bin/dishaim" >"$work/corpus.log" 2>&1; then
    ok "the package's program gives every golden dump"
else
    fail "the package's program and the golden dumps: $(tail -3 "$work/corpus.log")"
fi

[ "$("$root/usr/bin/dishaim" --version)" = "dishaim $version" ] &&
    ok "--version says $version" || fail "--version says '$("$root/usr/bin/dishaim" --version)'"

appstreamcli validate --no-net "${metainfo[0]}" >"$work/appstream.log" 2>&1 &&
    ok "appstreamcli validate" || fail "appstreamcli validate: $(cat "$work/appstream.log")"
grep -q "<release version=\"$version\"" "${metainfo[0]}" ||
    fail "the metainfo's newest release is not $version"
desktop-file-validate "$root/usr/share/applications/dishaim.desktop" >"$work/desktop.log" 2>&1 &&
    ok "desktop-file-validate" || fail "desktop-file-validate: $(cat "$work/desktop.log")"
grep -qx "Exec=/usr/bin/dishaim --window" "$root/usr/share/applications/dishaim.desktop" ||
    fail "the desktop entry does not start /usr/bin/dishaim"
if lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1; then
    ok "lintian: no errors ($(grep -c '^W:' "$work/lintian.log") warnings)"
else
    fail "lintian: $(cat "$work/lintian.log")"
fi

# The manual page renders without a warning, carries the version and every section.
LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$root/usr/share/man/man1/dishaim.1.gz" \
    >"$work/man.txt" 2>"$work/man.err"
[ -s "$work/man.err" ] && fail "man warns: $(head -5 "$work/man.err")"
for section in NAME SYNOPSIS DESCRIPTION OPTIONS "KEY SCRIPTS" "THE AIM COMMAND" "EXIT STATUS" \
               FILES EXAMPLES "dishaim $version"; do
    grep -q "$section" "$work/man.txt" || fail "the manual page lacks '$section'"
done
# Every option of --help and every key name it lists is in the manual.
for word in $("$root/usr/bin/dishaim" --help | grep -oE -- '--[a-z-]+|<[a-z0-9-]+>' | sort -u); do
    grep -qF -- "$word" "$work/man.txt" || fail "the manual page lacks $word"
done
ok "the manual page"

# cmake --install from the package's tree, where the dishaim target alone was built.
[ -e "$top/build/package/picture_generator" ] &&
    fail "the package's tree built more than the dishaim target"
prefix="$work/prefix"
if cmake --install "$top/build/package" --prefix "$prefix" >"$work/install.log" 2>&1; then
    [ -e "$prefix/bin/pictures" ] && fail "install: pictures beside bin/"
    grep -qx "Exec=$prefix/bin/dishaim --window" "$prefix/share/applications/dishaim.desktop" ||
        fail "install: the desktop entry does not start $prefix/bin/dishaim"
    run_from "cmake --install after the dishaim target alone" "$prefix/bin/dishaim" results_west
else
    fail "cmake --install after the dishaim target alone: $(tail -5 "$work/install.log")"
fi
# ... and from a fully built tree.
if cmake --install "$full_build" --prefix "$work/prefix-full" >"$work/install-full.log" 2>&1; then
    run_from "cmake --install after a full build" "$work/prefix-full/bin/dishaim" results_west
else
    fail "cmake --install after a full build: $(tail -5 "$work/install-full.log")"
fi

[ "$failures" = 0 ] || { echo "$failures package checks failed"; exit 1; }
echo "package and install checks passed"
