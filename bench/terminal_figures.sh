#!/usr/bin/env bash
# Measures the terminal front-end as a user runs it, in tmux at 160x50, beside its floor: a
# one-character blinker on the same schedule as the map's ring (bench/floors/terminal_blinker.cpp),
# in a tmux session of the same size at the same time, so a load on the machine falls on both.
# Prints every round's figures for bench/summarize_rounds.py (lines "ROUND NAME FIGURE VALUE",
# tab-separated), a round every 2 s while the map waits:
#   floor, dishaim idle_cpu_pct    CPU used (share of one core, from /proc/PID/task/*/schedstat);
#   floor, dishaim idle_bytes      bytes written to the terminal (/proc/PID/io);
#   dishaim libraries              the shared libraries it has loaded at the map;
#   dishaim window_libraries       1 when the window's module or SDL is among them, else 0;
#   dishaim threads                its threads.
#
# usage: bench/terminal_figures.sh DISHAIM BLINKER [ROUNDS]
# Needs tmux.
set -euo pipefail
dishaim="$(realpath "$1")"
blinker="$(realpath "$2")"
rounds="${3:-5}"
session="dishaim-bench-$$"
floor_session="dishaim-bench-floor-$$"
trap 'tmux kill-session -t "$session" 2>/dev/null || true
      tmux kill-session -t "$floor_session" 2>/dev/null || true' EXIT

# The process id of the program tmux runs as the only process of SESSION's pane.
pane_pid() { tmux display-message -p -t "$1" '#{pane_pid}'; }

tmux new-session -d -s "$session" -x 160 -y 50 "exec $dishaim --terminal"
tmux new-session -d -s "$floor_session" -x 160 -y 50 "exec $blinker"
pid="$(pane_pid "$session")"
floor_pid="$(pane_pid "$floor_session")"
sleep 0.5
for key in a b c; do tmux send-keys -t "$session" "$key"; sleep 0.2; done
sleep 1.5

cpu_ns() { cat /proc/"$1"/task/*/schedstat | awk '{ sum += $1 } END { printf "%d", sum }'; }
written() { awk '$1 == "wchar:" { print $2 }' /proc/"$1"/io; }
for round in $(seq 0 $((rounds - 1))); do
    cpu_before="$(cpu_ns "$pid")" floor_cpu_before="$(cpu_ns "$floor_pid")"
    bytes_before="$(written "$pid")" floor_bytes_before="$(written "$floor_pid")"
    sleep 2
    cpu_after="$(cpu_ns "$pid")" floor_cpu_after="$(cpu_ns "$floor_pid")"
    bytes_after="$(written "$pid")" floor_bytes_after="$(written "$floor_pid")"
    for who in dishaim floor; do
        if [ "$who" = dishaim ]; then
            ns=$((cpu_after - cpu_before)) bytes=$((bytes_after - bytes_before))
        else
            ns=$((floor_cpu_after - floor_cpu_before))
            bytes=$((floor_bytes_after - floor_bytes_before))
        fi
        printf '%s\t%s\tidle_cpu_pct\t%s\n' "$round" "$who" \
            "$(awk -v ns="$ns" 'BEGIN { printf "%.4f", 100 * ns / 2e9 }')"
        printf '%s\t%s\tidle_bytes\t%s\n' "$round" "$who" "$bytes"
    done
done
libraries="$(awk '$6 ~ /\.so/ { print $6 }' /proc/"$pid"/maps | sort -u)"
window_loaded=0
grep -q 'dishaim-window\|libSDL2' <<<"$libraries" && window_loaded=1
printf '0\tdishaim\tlibraries\t%s\n' "$(grep -c . <<<"$libraries")"
printf '0\tdishaim\twindow_libraries\t%s\n' "$window_loaded"
printf '0\tdishaim\tthreads\t%s\n' "$(ls /proc/"$pid"/task | wc -l)"
