#!/usr/bin/env bash
# The window front-end end to end, in a real X server (Xvfb): real key events from xdotool go
# through the title pictures, the map, the blow-up view, the satellite prompts and the results;
# at each stop a screenshot of the window is compared pixel by pixel with the headless runner's
# PNG dump after the same keys. The window shows every source pixel as a 2x5 block, the dump as
# 1x2, so both are brought down to 640x200 (after checking that every block is one colour).
# The map and the blow-up view draw their ring cursor only between polls, so the dump (taken at a
# poll) lacks it: the expected picture is the dump with the ring inverted in at its place.
#
# Also checked: Alt+Enter and F11 never reach the program; a resized window letterboxes the picture by whole factors; an error report stays
# in the window until a key and goes to stderr too; the orderly end closes the window with status
# 0; a request to quit ends the run at once with status 0.
#
# usage: tests/window/run_window_test.sh [path/to/dishaim]
# Needs xvfb, xauth, xdotool, x11-apps and imagemagick. Skips (status 0) only when Xvfb cannot
# start; any other missing piece is a failure.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
top="$(cd "$here/../.." && pwd)"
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
for tool in xdotool xwd /usr/bin/convert /usr/bin/compare; do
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

# Starts the window with the given options; sets pid and window.
start_window() {
    "$dishaim" "$@" >stdout.txt 2>stderr.txt &
    pid=$!
    window=""
    for _ in $(seq 100); do
        window="$(xdotool search --name '^dishaim$' 2>/dev/null | head -1 || true)"
        [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || { echo "FAIL: no window appeared"; cat stderr.txt; exit 1; }
    xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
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

# ---- quitting ends the run at once -----------------------------------------------------------------
echo "== quitting"
start_window
kill -TERM "$pid"
wait_for_end 5
if [ "$status" = 0 ]; then echo "ok: quitting"; else fail "quitting gave status $status, not 0"; fi

if [ "$failures" -gt 0 ]; then
    echo "window test: $failures failure(s); pictures in $work"
    exit 1
fi
echo "window test passed"
