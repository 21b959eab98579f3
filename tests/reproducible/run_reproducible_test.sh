#!/usr/bin/env bash
# Two builds of the same source in two folders give the same files: the page's two modules and the
# page that carries the first (dishaim.wasm, figures.wasm and index.html, byte for byte) and the
# Debian package's contents (every file byte for byte, every member's mode and owner, the control
# files), apart from what Debian's tools stamp (the times of the package's archive members). The
# first build is one the test command has made (the page in PAGE_DIR, and the package of
# scripts/package.sh, which then only finds its tree fresh); the second is made from a copy of the
# checkout's files (tracked, and untracked unless ignored) in a folder whose path has another
# length, of only what is compared: the glyph table, the two modules with the page, and the
# package. No binary of either build may hold the path of its folder.
#
#   tests/reproducible/run_reproducible_test.sh PAGE_DIR             both steps
#   tests/reproducible/run_reproducible_test.sh --second-build       the copy and its build
#   tests/reproducible/run_reproducible_test.sh --compare PAGE_DIR   the comparison, after it
#
# The test command makes the second build beside the tests that mostly wait (the window, the
# terminal, the page) and compares after them.
set -uo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
usage="usage: $0 PAGE_DIR | --second-build | --compare PAGE_DIR"
steps=(second_build compare)
case "${1:?$usage}" in
    --second-build) steps=(second_build) ;;
    --compare) steps=(compare); shift ;;
esac
# shellcheck source=tests/support/shell_checks.sh
source "$top/tests/support/shell_checks.sh"
ok() { echo "ok: $*"; }
jobs="$(nproc)"
# Debian's emscripten runs its JavaScript tools with Debian's node modules.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
copy="$top/build/reproducible/the-same-source-built-in-another-folder"
second_deb_path="$copy/build/package-path.txt"

# ---- The second build: the same source in another folder -----------------------------------------
build_page_in_copy() {
    cd "$copy" &&
        cmake --preset release -B build/host -DDISHAIM_TESTS=OFF -DDISHAIM_WINDOW=OFF \
              -DDISHAIM_TERMINAL=OFF -DDISHAIM_AIM=OFF >/dev/null &&
        cmake --build build/host -j"$jobs" --target dishaim_glyph_table >/dev/null &&
        cmake --preset web -B build/wasm \
              -DDISHAIM_GLYPH_TABLE_SOURCE="$copy/build/host/generated/glyph_table.cpp" \
              -DDISHAIM_PAGE_DIR="$copy/build/page" >/dev/null &&
        cmake --build build/wasm -j"$jobs" --target dishaim_page dishaim_figures >/dev/null
}

second_build() {
    local started_s="$SECONDS" page_pid
    rm -rf "$copy"
    mkdir -p "$copy/build"
    (cd "$top" && git ls-files -z --cached --others --exclude-standard |
        tar --null --files-from=- --ignore-failed-read -cf - 2>/dev/null) | tar -xf - -C "$copy"
    # The page's modules and the package, side by side.
    build_page_in_copy >"$work/page.log" 2>&1 &
    page_pid=$!
    if ! "$copy/scripts/package.sh" >"$second_deb_path" 2>"$work/package.log"; then
        cat "$work/package.log"
        echo "FAIL: the package does not build in $copy"
        exit 1
    fi
    if ! wait "$page_pid"; then
        cat "$work/page.log"
        echo "FAIL: the page's modules do not build in $copy"
        exit 1
    fi
    echo "(the second build took $((SECONDS - started_s)) s)"
}

# ---- The comparison ------------------------------------------------------------------------------
compare() {
    local page deb second_deb side file module binary binaries
    page="$(realpath "${1:?$usage}")"
    [ -f "$second_deb_path" ] || { echo "FAIL: no second build in $copy"; exit 1; }
    second_deb="$(tail -1 "$second_deb_path")"
    deb="$("$top/scripts/package.sh" 2>/dev/null)" || { echo "FAIL: scripts/package.sh"; exit 1; }

    for module in dishaim.wasm figures.wasm index.html; do
        if cmp -s "$page/$module" "$copy/build/page/$module"; then
            ok "$module: the same bytes from both folders ($(stat -c %s "$page/$module") bytes)"
        else
            fail "$module differs between $page and $copy/build/page"
        fi
    done

    for side in first second; do
        file="$deb"
        [ "$side" = first ] || file="$second_deb"
        mkdir -p "$work/$side"
        dpkg-deb -x "$file" "$work/$side/files"
        dpkg-deb -e "$file" "$work/$side/control"
        # The members with their modes, owners and sizes; not their times.
        dpkg-deb -c "$file" | awk '{ $4 = ""; $5 = ""; print }' >"$work/$side/members.txt"
    done
    if diff -r "$work/first/files" "$work/second/files" >"$work/files.diff"; then
        ok "the package's files: the same bytes from both folders" \
           "($(grep -c . "$work/first/members.txt") members)"
    else
        fail "the package's files differ: $(head -5 "$work/files.diff")"
    fi
    if diff "$work/first/members.txt" "$work/second/members.txt" >"$work/members.diff"; then
        ok "the package's members: the same modes, owners and sizes"
    else
        fail "the package's members differ: $(head -5 "$work/members.diff")"
    fi
    if diff -r "$work/first/control" "$work/second/control" >"$work/control.diff"; then
        ok "the package's control files: the same"
    else
        fail "the package's control files differ: $(head -5 "$work/control.diff")"
    fi

    binaries=("$page/dishaim.wasm" "$page/figures.wasm" "$copy/build/page/dishaim.wasm"
              "$copy/build/page/figures.wasm")
    for side in first second; do
        binaries+=("$work/$side/files/usr/bin/dishaim")
        binaries+=("$(find "$work/$side/files/usr/lib" -name dishaim-window.so)")
    done
    for binary in "${binaries[@]}"; do
        # The copy lies inside the checkout: its path begins with the checkout's.
        if grep -qaF "$top" "$binary"; then
            fail "${binary#"$work/"} holds the path $(grep -aoF "$top" "$binary" | head -1)"
        fi
    done
    [ "$failures" -gt 0 ] || ok "no binary holds the path of its folder (${#binaries[@]} binaries)"

    rm -rf "$copy"
    [ "$failures" -eq 0 ] || { echo "$failures reproducibility checks failed"; exit 1; }
    echo "reproducible build checks passed"
}

for step in "${steps[@]}"; do
    "$step" "$@"
done
