#!/usr/bin/env bash
# Measures the terminal front-end as a user runs it, in tmux at 160x50:
#   1. CPU used while the map waits for 10 s (share of one core, from the threads'
#      /proc/PID/task/*/schedstat);
#   2. the shared libraries the process has loaded while it waits at the map (a terminal run
#      never loads the window's);
#   3. its threads.
#
# usage: bench/terminal_figures.sh [path/to/dishaim]
# Needs tmux.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
dishaim="$(realpath "${1:-$here/../build/ci/dishaim}")"
session="dishaim-bench-$$"
trap 'tmux kill-session -t "$session" 2>/dev/null || true' EXIT

tmux new-session -d -s "$session" -x 160 -y 50 "$dishaim --terminal"
pid=""
for _ in $(seq 50); do
    pid="$(pgrep -f "^$dishaim --terminal" | head -1 || true)"
    [ -n "$pid" ] && break
    sleep 0.1
done
[ -n "$pid" ] || { echo "the program did not start" >&2; exit 1; }
sleep 0.5
for key in a b c; do tmux send-keys -t "$session" "$key"; sleep 0.2; done
sleep 1.5

cpu_ns() { cat /proc/"$pid"/task/*/schedstat | awk '{ sum += $1 } END { printf "%d", sum }'; }
before="$(cpu_ns)"
sleep 10
after="$(cpu_ns)"
cpu="$(awk -v ns="$((after - before))" 'BEGIN { printf "%.3f", 100 * ns / 1e10 }')"
libraries="$(awk '$6 ~ /\.so/ { print $6 }' /proc/"$pid"/maps | sort -u)"
window_loaded=no
grep -q 'dishaim-window\|libSDL2' <<<"$libraries" && window_loaded=yes
echo "CPU while the map waits 10 s:      ${cpu}% of one core"
echo "shared libraries loaded:          $(grep -c . <<<"$libraries") (the window's: $window_loaded)"
echo "threads:                          $(ls /proc/"$pid"/task | wc -l)"
