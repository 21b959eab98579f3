#!/usr/bin/env bash
# Measures the window front-end in Xvfb and prints every run's figures for
# bench/summarize_rounds.py (lines "ROUND NAME FIGURE VALUE", tab-separated):
#   dishaim idle_cpu_pct    CPU used while the map waits, a round every 2 s (share of one core,
#                           from the threads' /proc/PID/task/*/schedstat);
#   dishaim key_ms          key to present, one round an arrow key, over 40 keys on the map (from
#                           the window's frame log: from when the key event was taken from the X
#                           connection to when the frame showing it was presented);
#   dishaim session_rss_kb  peak resident memory (VmHWM) after the title, the map, the blow-up view
#                           and the results;
#   dishaim threads         its threads then;
#   floor, dishaim ms       launch to the first lit pixel of the screen, from just before the
#                           process is spawned, in interleaved rounds with the floor, a minimal SDL
#                           window of the size of dishaim's, with the same surface
#                           (bench/floors/sdl_window.cpp);
#   floor, dishaim rss_kb   peak resident memory at that first lit pixel.
# The launch is seen on the screen itself (Xvfb -fbdir), so the window runs there as a user starts
# it, with no environment variable at all; the session's runs set only DISHAIM_FRAME_LOG, which
# names the frame log's file and chooses nothing else.
#
# usage: bench/window_figures.sh DISHAIM BENCH_TOOLS [IDLE_ROUNDS [LAUNCH_ROUNDS]]
#   BENCH_TOOLS is the bench/ folder of the build (interleaved_runs, floor_sdl_window).
# Needs xvfb, xauth and xdotool.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=../tests/window/find_window.sh
source "$here/../tests/window/find_window.sh"
dishaim="$(realpath "$1")"
tools="$(realpath "$2")"
idle_rounds="${3:-5}"
launch_rounds="${4:-15}"
if [ "${DISHAIM_INSIDE_XVFB:-0}" != 1 ]; then
    screen_dir="$(mktemp -d)"
    trap 'rm -rf "$screen_dir"' EXIT
    # A black root window, so the first lit pixel is the program's; the screen in a file.
    DISHAIM_INSIDE_XVFB=1 DISHAIM_SCREEN_DIR="$screen_dir" xvfb-run -a \
        -s "-screen 0 1600x1200x24 -noreset -br -fbdir $screen_dir" \
        bash "${BASH_SOURCE[0]}" "$@"
    exit
fi

# The window as a user starts it: no environment variable chooses a renderer, a video or an audio
# driver for it.
unset SDL_RENDER_DRIVER SDL_FRAMEBUFFER_ACCELERATION SDL_AUDIODRIVER SDL_VIDEODRIVER
work="$(mktemp -d)"
cd "$work"
pid=""
trap '[ -z "$pid" ] || kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
sample() { printf '%s\tdishaim\t%s\t%s\n' "$1" "$2" "$3"; }

start_window() {
    DISHAIM_FRAME_LOG="$work/frames.log" "$dishaim" >/dev/null 2>&1 &
    pid=$!
    find_window 100 0.05 || { echo "window_figures.sh: no window appeared" >&2; exit 1; }
    sleep 0.3
}

# CPU time of every thread of the program, in nanoseconds.
cpu_ns() { cat /proc/"$pid"/task/*/schedstat | awk '{ sum += $1 } END { printf "%d", sum }'; }

# ---- CPU while the map waits -------------------------------------------------------------------
start_window
eval "$(xdotool getwindowgeometry --shell "$window")"
window_size="${WIDTH}x${HEIGHT}"
xdotool key --delay 100 a b c
sleep 1.5
for round in $(seq 0 $((idle_rounds - 1))); do
    before="$(cpu_ns)"
    sleep 2
    after="$(cpu_ns)"
    sample "$round" idle_cpu_pct \
        "$(awk -v ns="$((after - before))" 'BEGIN { printf "%.3f", 100 * ns / 2e9 }')"
done

# ---- Key to present over 40 keys ---------------------------------------------------------------
marker="$(wc -l <"$work/frames.log")"
for _ in $(seq 20); do xdotool key Right; sleep 0.1; done
for _ in $(seq 20); do xdotool key Left; sleep 0.1; done
sleep 0.3
tail -n +"$((marker + 1))" "$work/frames.log" | awk '
    $1 == "key" { pending[++keys] = $2 }
    $1 == "present" { while (done < keys) { done += 1; lat[done] = $2 - pending[done] } }
    END { for (i = 1; i <= done; ++i) printf "%d\tdishaim\tkey_ms\t%.3f\n", i - 1, lat[i] / 1000 }'

# ---- Peak memory after the blow-up view and the results ----------------------------------------
xdotool key --delay 60 ctrl+v
sleep 1
xdotool key --delay 60 Left Return 9 9 Return W Return
sleep 1
sample 0 session_rss_kb "$(awk '/^VmHWM/ { print $2 }' "/proc/$pid/status")"
sample 0 threads "$(ls /proc/"$pid"/task | wc -l)"
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
pid=""

# ---- Launch to the first lit pixel, beside the floor -------------------------------------------
"$tools/interleaved_runs" --rounds "$launch_rounds" --warmup 2 \
    --until-lit "$DISHAIM_SCREEN_DIR/Xvfb_screen0" \
    floor "$tools/floor_sdl_window" "$window_size" ::: dishaim "$dishaim"
