#!/usr/bin/env bash
# The window front-end end to end, in a real X server (Xvfb): real key events from xdotool go
# through the title pictures, the map, the blow-up view, the satellite prompts and the results;
# at each stop a screenshot of the window is compared pixel by pixel with the headless runner's
# PNG dump after the same keys. The window shows every source pixel as a 2x5 block, the dump as
# 1x2, so both are brought down to 640x200 (after checking that every block is one colour).
# The map and the blow-up view draw their ring cursor only between polls, so the dump (taken at a
# poll) lacks it: the expected picture is the dump with the ring inverted in at its place.
#
# Also checked: Alt+Enter and F11 never reach the program; a resized window letterboxes the picture
# by whole factors; an error report stays in the window until a key and goes to stderr too; the
# orderly end closes the window with status 0; a request to quit ends the run at once with status
# 0. Then every way out, one fresh window each: a close request at each kind of wait, the break
# key, SIGTERM and SIGINT, each with its status and nothing left behind (process, windows, X
# clients).
#
# usage: tests/window/run_window_test.sh [path/to/dishaim]
# Needs xvfb, xauth, xdotool, x11-apps, x11-utils, imagemagick, and c++ with libx11-dev for the
# small X probe (x_probe.cpp). Skips (status 0) only when Xvfb cannot start; any other missing
# piece is a failure.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
top="$(cd "$here/../.." && pwd)"
# shellcheck source=find_window.sh
source "$here/find_window.sh"
dishaim="$(realpath "${1:-$top/build/ci/dishaim}")"
xvfb_screen="-screen 0 1600x1200x24 -noreset"

if [ "${DISHAIM_INSIDE_XVFB:-0}" != 1 ]; then
    if ! command -v xvfb-run >/dev/null || ! command -v Xvfb >/dev/null; then
        echo "SKIP window test: Xvfb is not installed, so no X server can start"
        exit 0
    fi
    if ! xvfb-run -a -s "$xvfb_screen" true >/dev/null 2>&1; then
        echo "SKIP window test: Xvfb cannot start on this machine"
        exit 0
    fi
    DISHAIM_INSIDE_XVFB=1 exec xvfb-run -a -s "$xvfb_screen" bash "${BASH_SOURCE[0]}" "$dishaim"
fi

# ---- inside the X server -------------------------------------------------------------------------
for tool in xdotool xwd xwininfo c++ pkg-config /usr/bin/convert /usr/bin/compare; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing"; exit 1; }
done
[ -x "$dishaim" ] || { echo "FAIL: no program at $dishaim"; exit 1; }

export SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 SDL_AUDIODRIVER=dummy
export SDL_VIDEODRIVER=x11
work="${DISHAIM_WINDOW_TEST_OUT:-$(mktemp -d)}"
mkdir -p "$work"
cd "$work"
failures=0
pid=""

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

cleanup() {
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid" 2>/dev/null || true; fi
}
trap cleanup EXIT

# Starts the window with the given options; sets pid and window. A background job of a script
# ignores SIGINT, and SDL leaves an ignored signal alone: the program gets the default back, as
# when it is started from a desktop or a terminal.
start_window() {
    env --default-signal=INT "$dishaim" "$@" >stdout.txt 2>stderr.txt &
    pid=$!
    find_window 100 0.1 || { echo "FAIL: no window appeared"; cat stderr.txt; exit 1; }
    sleep 0.2
}

shoot() { xwd -silent -id "$window" | /usr/bin/convert xwd:- "png:$1"; }

# The headless dump for a key script, brought down to 640x200.
headless_picture() {
    local keys="$1" out="$2"
    shift 2
    "$dishaim" --headless --keys "$keys" --dump-png dump.png "$@" 2>/dev/null || true
    /usr/bin/convert dump.png -sample '640x200!' "png:$out"
}

# Inverts the 3x3 ring cursor into a 640x200 picture with its top-left corner at x,y.
with_ring() {
    local in="$1" x="$2" y="$3" out="$4" points=""
    for dy in 0 1 2; do
        for dx in 0 1 2; do
            [ "$dx" = 1 ] && [ "$dy" = 1 ] && continue
            points="$points point $((x + dx)),$((y + dy))"
        done
    done
    /usr/bin/convert "$in" \( -size 640x200 xc:black -fill white -draw "$points" \) \
        -compose difference -composite "png:$out"
}

# Differing pixels between two pictures of one size.
differing() { /usr/bin/compare -metric AE "$1" "$2" null: 2>&1 || true; }

# The window's picture at the letterbox `left,top` (2x5 blocks) as 640x200, or "mixed" when a
# block holds more than one colour.
window_picture() {
    local shot="$1" left="$2" top="$3" out="$4"
    /usr/bin/convert "$shot" -crop "1280x1000+$left+$top" +repage crop.png
    /usr/bin/convert crop.png -sample '640x200!' "png:$out"
    /usr/bin/convert "$out" -sample '1280x1000!' blocks.png
    [ "$(differing crop.png blocks.png)" = 0 ] || echo mixed
}

# Waits up to 10 s for the window to show `expected`; keeps the last screenshot as name.png.
expect_window() {
    local name="$1" expected="$2" left="${3:-0}" top="${4:-0}" result=""
    for _ in $(seq 50); do
        shoot "$name.png"
        result="$(window_picture "$name.png" "$left" "$top" "$name-640x200.png")"
        if [ -z "$result" ] && [ "$(differing "$name-640x200.png" "$expected")" = 0 ]; then
            echo "ok: $name"
            return 0
        fi
        sleep 0.2
    done
    if [ -n "$result" ]; then
        fail "$name: some 2x5 blocks of the window are not one colour ($work/$name.png)"
    else
        fail "$name: $(differing "$name-640x200.png" "$expected") pixels differ from" \
            "$expected ($work/$name.png)"
    fi
    return 1
}

# Waits up to `seconds` for the program to end; sets `status` to its exit status, or to
# "running". (Not in a subshell: only this shell can wait for its child.)
wait_for_end() {
    local seconds="$1"
    status=running
    for _ in $(seq $((seconds * 10 + 1))); do
        if ! kill -0 "$pid" 2>/dev/null; then
            status=0
            wait "$pid" || status=$?
            pid=""
            return
        fi
        sleep 0.1
    done
}

key() { xdotool key --delay 40 "$@"; }

# ---- a whole run ---------------------------------------------------------------------------------
echo "== a whole run through the window"
start_window
# Keypad keys by raw keycode with NumLock off: 80 is keypad 8 (up), 88 keypad 2 (down).
title_keys="abc"
map_keys="<right><right><down><down><down>6<up>"
key a b c Right Right Down Down Down 6 80
headless_picture "$title_keys$map_keys" map-dump.png
# The map cursor started at 331,30: two right, ten more for "6", three down and one up make
# 343,32; its ring stands two pixels right of it and two up.
with_ring map-dump.png 345 30 map-expected.png
expect_window map map-expected.png || true

# Alt+Enter and F11 belong to the window: fullscreen on and off again, and the program never
# sees them (an Enter would accept the map position, and the check below would see the prompt).
# Xvfb has no window manager to carry fullscreen out, so the window's size is only settled again
# by the resize that follows.
key F11 F11 alt+Return alt+Return
sleep 0.3

# A larger window: still 2x5 (3x5 is far too wide for 4:3), centred with black around it.
xdotool windowsize "$window" 1600 1100
sleep 0.5
expect_window map-resized map-expected.png 160 50 || true
shoot resized.png
/usr/bin/convert resized.png -crop 160x1100+0+0 +repage border.png
[ "$(/usr/bin/convert border.png -format '%[fx:maxima.r+maxima.g+maxima.b]' info:)" = 0 ] ||
    fail "the letterbox border is not black"
xdotool windowsize "$window" 1280 1000
sleep 0.5

blowup_keys="<ctrl-v><left><left><down>"
key ctrl+v Left Left 88
headless_picture "$title_keys$map_keys$blowup_keys" blowup-dump.png
# The blow-up cursor starts at 317,92 and is drawn there itself.
with_ring blowup-dump.png 315 93 blowup-expected.png
expect_window blow-up blowup-expected.png || true

results_keys="<enter>99<enter>W<enter>"
key Return 9 9 Return W Return
headless_picture "$title_keys$map_keys$blowup_keys$results_keys" results-expected.png
expect_window results results-expected.png || true

# Any key but Y: the closing pictures, a key, the logo for its pause, then the window closes.
key n
sleep 0.5
key x
sleep 0.7
wait_for_end 0
[ "$status" = running ] || fail "the window closed during the closing pause (status $status)"
shoot logo.png
wait_for_end 5
before=$failures
[ "$status" = 0 ] || fail "the orderly end gave status $status, not 0"
[ ! -s stderr.txt ] || fail "the orderly end wrote to stderr: $(cat stderr.txt)"
[ "$failures" != "$before" ] || echo "ok: the orderly end"

# ---- an error report stays until a key -----------------------------------------------------------
echo "== an error report"
mkdir -p empty
start_window --pictures empty
headless_picture "" error-expected.png --pictures empty
expect_window error error-expected.png || true
sleep 0.5
before=$failures
wait_for_end 0
[ "$status" = running ] || fail "the window did not wait on the error report (status $status)"
grep -q '^dishaim: File not found at address [0-9A-F]\{4\}:[0-9A-F]\{4\}$' stderr.txt ||
    fail "stderr lacks the report: $(cat stderr.txt)"
key space
wait_for_end 5
[ "$status" = 1 ] || fail "the error end gave status $status, not 1"
[ "$failures" != "$before" ] || echo "ok: the error end"

# ---- quitting ends the run at once, with the status of a process ended by SIGTERM ----------------
echo "== quitting"
start_window
kill -TERM "$pid"
wait_for_end 5
if [ "$status" = 143 ]; then
    echo "ok: quitting"
else
    fail "quitting gave status $status, not 143"
fi

# ---- every way out, each in a fresh window -------------------------------------------------------
# Each row brings a window to one of the program's waits (its picture checked against the
# headless run of the same keys, so the wait is really reached), then ends it one way: a close
# request as a window manager sends it, SIGTERM, SIGINT, or the break key followed by a key, a
# close or SIGINT (or, at a key wait, taken as a key). Every way must give its documented status
# (a signal while the program runs: 128 and its number, as every front-end), at once where the run
# is cut off, with nothing on stderr but the report of an end already shown, and leave
# behind no process, no top-level window and no X client. A close or signal while an error report
# or "*Break*" is held keeps that end's status: the run had already ended when the window was
# shut.
echo "== every way out"
# x_probe: the close request and the count of the server's clients (no stock tool gives either:
# xdotool only destroys a window or kills its client, and xlsclients lists only clients that set
# WM_COMMAND, which SDL does not).
probe="$work/x_probe"
# shellcheck disable=SC2046
c++ -std=c++20 -O1 -o "$probe" "$here/x_probe.cpp" $(pkg-config --cflags --libs x11) ||
    { echo "FAIL: x_probe does not build"; exit 1; }

top_windows() { xwininfo -root -children | grep -c '^ *0x' || true; }
x_clients() { "$probe" clients; }
now_ms() { echo $(($(date +%s%N) / 1000000)); }

# Waits up to 3 s for the windows and clients to fall back to the counts before the run (the
# server notices a closed connection a moment after the process is gone).
expect_released() {
    local name="$1"
    for _ in $(seq 30); do
        [ "$(top_windows)" = "$baseline_windows" ] && [ "$(x_clients)" = "$baseline_clients" ] &&
            return 0
        sleep 0.1
    done
    fail "$name: $(top_windows) top-level windows and $(x_clients) X clients left, not" \
        "$baseline_windows and $baseline_clients"
}

baseline_windows="$(top_windows)"
baseline_clients="$(x_clients)"
if ! [ "$baseline_windows" -ge 0 ] || ! [ "$baseline_clients" -ge 0 ]; then
    echo "FAIL: cannot count windows and clients"
    exit 1
fi

# The window's picture at the longitude prompt. Keys reach the window one by one, so the map has
# made its idle passes and written its readouts before the Enter, which leaves the text cursor on
# row 3 for the prompt; a headless run takes the typed-ahead Enter before any idle pass and
# prompts from row 1. So the expected picture is the map after "abc" with the headless run's
# first rows moved two rows down, each row as far as its count of columns goes. With `editing`
# 1, the line editor waits: its block cursor inverts the cell after the last row's text (the
# headless run stops before drawing it).
prompt_picture() {
    local keys="$1" out="$2" editing="$3" row=0 columns=0
    shift 3
    "$dishaim" --headless --keys abc --dump-png dump.png 2>/dev/null || true
    /usr/bin/convert dump.png -sample '640x200!' prompt-base.png
    headless_picture "$keys" prompt-dump.png
    for columns in "$@"; do
        /usr/bin/convert prompt-dump.png -crop "$((columns * 8))x8+0+$((row * 8))" +repage \
            prompt-row.png
        /usr/bin/convert prompt-base.png prompt-row.png -geometry "+0+$(((row + 2) * 8))" \
            -composite prompt-base.png
        row=$((row + 1))
    done
    if [ "$editing" = 1 ]; then
        /usr/bin/convert prompt-base.png -region "8x8+$((columns * 8))+$(((row + 1) * 8))" \
            -negate prompt-base.png
    fi
    cp prompt-base.png "$out"
}

# The picture a row expects after `script`: as the headless run shows it ("-"), with the ring
# cursor at x,y ("ring x,y"), at the longitude prompt while the line editor waits ("prompt
# COLUMNS...") or after it ended ("ended COLUMNS...").
expected_picture() {
    local look="$1" script="$2" out="$3" options="$4"
    case "$look" in
        -)  # shellcheck disable=SC2086
            headless_picture "$script" "$out" $options ;;
        ring\ *)
            local at="${look#ring }"
            headless_picture "$script" ring-dump.png
            with_ring ring-dump.png "${at%,*}" "${at#*,}" "$out"
            ;;
        prompt\ *)  # shellcheck disable=SC2086
            prompt_picture "$script" "$out" 1 ${look#prompt } ;;
        ended\ *)  # shellcheck disable=SC2086
            prompt_picture "$script" "$out" 0 ${look#ended } ;;
    esac
}

map_ring="ring 333,28"  # the ring at the start position 331,30
# The moves of the whole run above: the blow-up cursor starts at 317,92 and draws its ring there.
to_blowup="a b c Right Right Down Down Down 6 80 ctrl+v"
blowup_script="abc<right><right><down><down><down>6<up><ctrl-v>"
through_results="a b c Return 9 9 Return W Return"
results_script="abc<enter>99<enter>W<enter>"
# name | options | keys for xdotool, with ";" for a pause that lets the map make its idle passes |
# the same keys for the headless run, or - for no picture check | its look (expected_picture) |
# the way out | the status
at_prompt="break at the longitude prompt"
exit_cases=(
    "close at the first title picture||||-|close|0"
    "close at the second title picture||a|a|-|close|0"
    "close at the map's polling loop||a b c|abc|$map_ring|close|0"
    "close in the blow-up loop||$to_blowup|$blowup_script|ring 317,92|close|0"
    "close at the longitude prompt||a b c ; Return 1 2|abc<enter>12|prompt 62 11|close|0"
    "close at the continuation question||$through_results|$results_script|-|close|0"
    "close at the closing picture||$through_results n|${results_script}n|-|close|0"
    "close in the closing pause||$through_results n ; x|-|-|close-in-pause|0"
    "close on a held error report|--pictures empty|||-|close|1"
    "SIGTERM on a held error report|--pictures empty|||-|term|1"
    "$at_prompt, then a key||a b c ; Return 1 2|abc<enter>12<break>|prompt 62 11|break-key|130"
    "$at_prompt, then a close||a b c ; Return|abc<enter><break>|prompt 62 9|break-close|130"
    "$at_prompt, then SIGINT||a b c ; Return|abc<enter><break>|prompt 62 9|break-int|130"
    "break at the first title picture: just a key||||-|break-in-key-wait|0"
    "SIGTERM at the map||a b c|abc|$map_ring|term|143"
    "SIGINT at the map||a b c|abc|$map_ring|int|130"
    "SIGINT at the longitude prompt||a b c ; Return|abc<enter>|prompt 62 9|int|130"
    "SIGTERM in the blow-up loop||$to_blowup|$blowup_script|ring 317,92|term|143"
)

for row in "${exit_cases[@]}"; do
    IFS='|' read -r name options keys script look way want <<<"$row"
    before=$failures
    # shellcheck disable=SC2086
    start_window $options
    program="$pid"
    IFS=';' read -r -a phases <<<"$keys"
    for phase in "${phases[@]}"; do
        # shellcheck disable=SC2086
        [ -z "${phase// /}" ] || key $phase
        sleep 0.3
    done
    if [ "$script" != - ]; then
        # The break's own picture is checked after the break; the wait before it shows the prompt.
        expected_picture "$look" "${script%<break>}" reached-expected.png "$options"
        expect_window "reached ($name)" reached-expected.png || true
    fi
    [ "$(top_windows)" -gt "$baseline_windows" ] || fail "$name: the window is not counted"
    [ "$(x_clients)" -gt "$baseline_clients" ] || fail "$name: the program's client is not counted"
    kill -0 "$program" 2>/dev/null || fail "$name: the program ended before its way out"
    at_once=1
    case "$way" in
        close | close-in-pause) "$probe" close "$window" || fail "$name: no close request sent" ;;
        term) kill -TERM "$program" ;;
        int) kill -INT "$program" ;;
        break-in-key-wait)
            # A key wait takes the break as the key of code 3 and goes on to the next picture.
            key ctrl+Pause
            expected_picture - "<break>" break-expected.png ""
            expect_window "the break as a key ($name)" break-expected.png || true
            "$probe" close "$window" || fail "$name: no close request sent"
            ;;
        break-key | break-close | break-int)
            key ctrl+Pause
            # "*Break*" on the row after the prompt's.
            expected_picture "ended ${look#prompt } 7" "$script" break-expected.png "$options"
            expect_window "*Break* ($name)" break-expected.png || true
            sleep 0.5
            wait_for_end 0
            [ "$status" = running ] || fail "$name: the window did not wait after the break"
            case "$way" in
                break-key) key space ;;
                break-close) "$probe" close "$window" ;;
                break-int) kill -INT "$program" ;;
            esac
            at_once=0
            ;;
    esac
    started_ms="$(now_ms)"
    wait_for_end 5
    took_ms=$(($(now_ms) - started_ms))
    [ "$status" = "$want" ] || fail "$name: status $status, not $want"
    # The closing pause had over a second to run when the close came: ending within 700 ms shows
    # it was cut short; every other cut-off ends within a frame or two.
    if [ "$status" != running ] && [ "$at_once" = 1 ] && [ "$took_ms" -gt 700 ]; then
        fail "$name: the run took $took_ms ms to end"
    fi
    if kill -0 "$program" 2>/dev/null; then
        fail "$name: process $program is still there"
        # Gone before the next row counts the windows and clients.
        kill -KILL "$program" 2>/dev/null || true
        wait "$program" 2>/dev/null || true
        pid=""
    fi
    case "$want" in
        0 | 143) [ ! -s stderr.txt ] || fail "$name: stderr has $(head -c 300 stderr.txt)" ;;
        1) [ "$(grep -v '^dishaim: File not found at address' stderr.txt |
                grep -vc '^dishaim: REDAVOZ.OVL was not found in empty$')" = 0 ] ||
            fail "$name: stderr has more than the report: $(head -c 300 stderr.txt)" ;;
        130) [ "$way" = int ] || [ "$(cat stderr.txt)" = "dishaim: *Break*" ] ||
            fail "$name: stderr is not the break's line: $(head -c 300 stderr.txt)" ;;
    esac
    expect_released "$name"
    [ "$failures" != "$before" ] || echo "ok: $name (status $status, $took_ms ms)"
done

if [ "$failures" -gt 0 ]; then
    echo "window test: $failures failure(s); pictures in $work"
    exit 1
fi
echo "window test passed"
