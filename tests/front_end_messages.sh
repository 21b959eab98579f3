#!/usr/bin/env bash
# What the program says when it cannot start, run as a process: a bad command line and a window
# with no display each exit with 2 and one line on standard error that says what is wrong and
# what would do; a key file that is a directory is refused the same way; a missing or unreadable
# picture adds to the report a line that names the file and where it was looked for; --version
# prints the version the build was configured with.
#
#   tests/front_end_messages.sh path/to/dishaim VERSION [WINDOW]
#   (WINDOW 0: the program was built without the window; 1, the default: with it)
set -uo pipefail
dishaim="${1:?usage: $0 path/to/dishaim VERSION [WINDOW]}"
version="${2:?usage: $0 path/to/dishaim VERSION [WINDOW]}"
window="${3:-1}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

# expect NAME STATUS STDOUT STDERR -- COMMAND...: the status and both outputs exactly.
expect() {
    local name="$1" status="$2" stdout="$3" stderr="$4"
    shift 5
    "$@" >"$work/out" 2>"$work/err"
    local got=$?
    if [ "$got" != "$status" ] || [ "$(cat "$work/out")" != "$stdout" ] ||
        [ "$(cat "$work/err")" != "$stderr" ]; then
        echo "FAIL: $name: status $got, stdout '$(cat "$work/out")', stderr '$(cat "$work/err")'"
        failures=$((failures + 1))
    else
        echo "ok: $name"
    fi
}

no_display=(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER)
expect "--version" 0 "dishaim $version" "" -- "$dishaim" --version
expect "unknown option" 2 "" "dishaim: unknown option --frobnicate; try --help" -- \
    "$dishaim" --frobnicate
expect "option without its value" 2 "" \
    "dishaim: --keys needs a value: a key script such as 'abc<enter>'" -- "$dishaim" --keys
if [ "$window" = 1 ]; then
    unset_display="dishaim: --window: there is no display (DISPLAY and WAYLAND_DISPLAY are not"
    unset_display+=" set); try --terminal or --headless"
    expect "window, no display named" 2 "" "$unset_display" \
        -- "${no_display[@]}" "$dishaim" --window
    # A display number no X server here listens on.
    expect "window, a display that is not there" 2 "" \
        "dishaim: --window: the display :4711 cannot be opened; try --terminal or --headless" \
        -- "${no_display[@]}" DISPLAY=:4711 "$dishaim" --window </dev/null
    # Nor is the window module loaded for it: the dynamic loader's record of the run, which names
    # every library loaded, does not name the module.
    "${no_display[@]}" DISPLAY=:4711 LD_DEBUG=files LD_DEBUG_OUTPUT="$work/loaded" "$dishaim" \
        </dev/null >/dev/null 2>&1
    if ! grep -q 'libc[.]so' "$work"/loaded.* 2>/dev/null; then
        echo "FAIL: the dynamic loader kept no record of the run"
        failures=$((failures + 1))
    elif grep -q 'dishaim-window' "$work"/loaded.*; then
        echo "FAIL: the window module was loaded for a display that is not there"
        failures=$((failures + 1))
    else
        echo "ok: no window module loaded for a display that is not there"
    fi
else
    # Built without the window: the module is nowhere, and the line names where it was looked for.
    module="$(cd "$(dirname "$dishaim")" && pwd -P)/dishaim-window.so"
    for display in "" :4711; do
        "${no_display[@]}" DISPLAY="$display" "$dishaim" --window \
            >"$work/out" 2>"$work/err" </dev/null
        got=$?
        if [ "$got" = 2 ] && [ ! -s "$work/out" ] && [ "$(wc -l <"$work/err")" = 1 ] &&
            grep -qF "dishaim: --window: the window module is not installed (looked for $module, " \
                "$work/err" && grep -q '; try --terminal or --headless$' "$work/err"; then
            echo "ok: window, built without it (DISPLAY '$display')"
        else
            echo "FAIL: window, built without it (DISPLAY '$display'): status $got," \
                 "stderr '$(cat "$work/err")'"
            failures=$((failures + 1))
        fi
    done
fi

expect "key file that is a directory" 2 "" \
    "dishaim: cannot read the key file $work: it is a directory" -- \
    "$dishaim" --headless --keys-file "$work"
mkdir -p "$work/none" "$work/dir/REDAVOZ.OVL"
expect "missing picture" 1 "" "dishaim: File not found at address 3550:552F
dishaim: REDAVOZ.OVL was not found in $work/none" -- "$dishaim" --headless --pictures "$work/none"
expect "a directory in place of a picture" 1 "" "dishaim: Disk Media Error at address 3550:552F
dishaim: $work/dir/REDAVOZ.OVL is a directory, not a picture" -- \
    "$dishaim" --headless --pictures "$work/dir"

[ "$failures" = 0 ] || { echo "$failures messages wrong"; exit 1; }
echo "all messages as they should read"
