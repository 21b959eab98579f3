#!/usr/bin/env bash
# Measures the window front-end's figures in Xvfb, as it starts by default:
#   1. CPU used while the map waits for 10 s (share of one core, from the
#      threads' /proc/PID/task/*/schedstat);
#   2. key-to-present latency over 40 arrow keys on the map (from the window's frame log: when
#      the key event was taken from the X connection to when the frame showing it was presented);
#   3. launch to the first presented frame (median of 5 launches; wall clock from just before the
#      launch to the first present);
#   4. peak resident memory (VmHWM) after a run through the title, the map, the blow-up view and
#      the results.
#
# usage: bench/window_figures.sh [path/to/dishaim]
# Needs xvfb, xauth and xdotool.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=../tests/window/find_window.sh
source "$here/../tests/window/find_window.sh"
dishaim="$(realpath "${1:-$here/../build/ci/dishaim}")"
if [ "${DISHAIM_INSIDE_XVFB:-0}" != 1 ]; then
    DISHAIM_INSIDE_XVFB=1 exec xvfb-run -a -s "-screen 0 1600x1200x24 -noreset" \
        bash "${BASH_SOURCE[0]}" "$dishaim"
fi

# The window as a user starts it: no environment variable chooses a renderer, a video or an audio
# driver for it.
unset SDL_RENDER_DRIVER SDL_FRAMEBUFFER_ACCELERATION SDL_AUDIODRIVER SDL_VIDEODRIVER
work="$(mktemp -d)"
cd "$work"
pid=""
trap '[ -z "$pid" ] || kill "$pid" 2>/dev/null || true' EXIT

start_window() {
    DISHAIM_FRAME_LOG="$work/frames.log" "$dishaim" ${DISHAIM_BENCH_OPTIONS:-} >/dev/null 2>&1 &
    pid=$!
    find_window 100 0.05 || { echo "no window appeared" >&2; exit 1; }
    sleep 0.3
}

stop_window() {
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    pid=""
}

# CPU time of every thread of the program, in nanoseconds.
cpu_ns() { cat /proc/"$pid"/task/*/schedstat | awk '{ sum += $1 } END { printf "%d", sum }'; }

# ---- 1. CPU while the map waits -------------------------------------------------------------------
start_window
xdotool key --delay 100 a b c
sleep 1.5
before="$(cpu_ns)"
sleep 10
after="$(cpu_ns)"
cpu="$(awk -v ns="$((after - before))" 'BEGIN { printf "%.2f", 100 * ns / 1e10 }')"
threads="$(for task in /proc/"$pid"/task/*; do
    printf '%s %s; ' "$(cat "$task/comm")" "$(awk '{ print $1 }' "$task/schedstat")"; done)"

# ---- 2. key-to-present latency over 40 keys --------------------------------------------------------
marker="$(wc -l <"$work/frames.log")"
for _ in $(seq 20); do xdotool key Right; sleep 0.1; done
for _ in $(seq 20); do xdotool key Left; sleep 0.1; done
sleep 0.3
latencies="$(tail -n +"$((marker + 1))" "$work/frames.log" | awk '
    $1 == "key" { pending[++keys] = $2 }
    $1 == "present" { while (done < keys) { done += 1; lat[done] = $2 - pending[done] } }
    END { for (i = 1; i <= done; ++i) print lat[i] / 1000 }' | sort -n)"
count="$(echo "$latencies" | grep -c .)"
median="$(echo "$latencies" | awk -v n="$count" 'NR == int((n + 1) / 2) { printf "%.1f", $1 }')"
p99="$(echo "$latencies" | awk -v n="$count" 'NR == (int(0.99 * n + 0.999)) { printf "%.1f", $1 }')"
worst="$(echo "$latencies" | tail -1 | awk '{ printf "%.1f", $1 }')"

# ---- 4. peak RSS after the blow-up and the results --------------------------------------------------
xdotool key --delay 60 ctrl+v
sleep 1
xdotool key --delay 60 Left Return 9 9 Return W Return
sleep 1
rss_kb="$(awk '/^VmHWM/ { print $2 }' "/proc/$pid/status")"
thread_count="$(ls /proc/"$pid"/task | wc -l)"
stop_window

# ---- 3. launch to first frame -------------------------------------------------------------------
launches=""
for _ in 1 2 3 4 5; do
    rm -f "$work/frames.log"
    launched_ns="$(date +%s%N)"
    start_window
    first_ns="$(awk '$1 == "first-present-epoch-ns" { print $2 }' "$work/frames.log")"
    launches="$launches$(((first_ns - launched_ns) / 1000))"$'\n'
    stop_window
done
launch="$(echo "$launches" | grep . | sort -n | awk 'NR == 3 { printf "%.1f", $1 / 1000 }')"

echo "CPU while the map waits 10 s:      ${cpu}% of one core"
echo "  (CPU ns by thread at the end: $threads)"
echo "key to present over $count keys:     median ${median} ms, 99th percentile ${p99} ms" \
    "(worst ${worst} ms)"
echo "launch to first presented frame:  ${launch} ms (median of 5)"
echo "peak RSS:                         $((rss_kb / 1024)) MB (${rss_kb} kB)"
echo "threads:                          ${thread_count}"
rm -rf "$work"
