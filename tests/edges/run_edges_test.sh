#!/usr/bin/env bash
# The program where it meets files, pipes, signals and the display, run as a process: one row a
# case, the independent rows side by side. Every failure must be told once, in words, with its
# status, and nothing a user had may be lost:
#   - dumps: /dev/full, a file size limit of 0 (ulimit -f), a read-only directory, a FIFO, the
#     same path for both dumps, a dump lost after each kind of end; SIGKILL at random moments of a
#     long loop of runs leaves the earlier dump whole, and two runs writing one path leave one
#     run's dump whole;
#   - reads: key files and the ZIP code table that are FIFOs, devices, directories or too large;
#     pictures that are FIFOs, empty, of a wrong first byte or cut short;
#   - standard output: --help, --version and aim into a full disk, a closed pipe, a closed stream;
#     no display and no terminal;
#   - signals to the terminal in tmux, each with `stty -a` before and after: every signal that ends
#     the process, SIGPIPE (ignored), the job-control stops and SIGSTOP each continued, the terminal
#     gone without a hang-up;
#   - the window (Xvfb): its X server killed, the window destroyed by another program, a close with
#     its dump lost, its standard output a closed pipe, closed, a full disk.
#
#   tests/edges/run_edges_test.sh path/to/dishaim
#   DISHAIM_ROBUSTNESS_LOG=FILE  appends a row of the robustness table for each group
#   DISHAIM_EDGES_ONLY=GROUP     runs one group's rows (dumps, reads, output, terminal, window)
set -uo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
dishaim="$(realpath "${1:?usage: $0 path/to/dishaim}")"
pictures="$top/assets"
# shellcheck source=tests/support/shell_checks.sh
source "$top/tests/support/shell_checks.sh"
export LC_ALL=C.UTF-8
mkdir -p "$work/results"

orderly='abc<enter>99<enter>W<enter>nx'
to_results='abc<enter>99<enter>W<enter>'

# ---- what a case checks --------------------------------------------------------------------------
# Each case runs in a directory of its own, $1 of the case function, and prints "FAIL: ..." for
# each check that fails.

# run_program DIR STATUS STDERR-TEXT -- COMMAND...: runs COMMAND (within 20 s) in DIR and checks
# its status and that standard error is one line holding STDERR-TEXT ("" for nothing at all).
run_program() {
    local dir="$1" status="$2" text="$3"
    shift 4
    (cd "$dir" && timeout 20 "$@" >"$dir/out" 2>"$dir/err")
    local got=$?
    [ "$got" = "$status" ] || echo "FAIL: status $got, not $status ($(head -c 300 "$dir/err"))"
    if [ -z "$text" ]; then
        [ ! -s "$dir/err" ] || echo "FAIL: standard error: $(head -c 300 "$dir/err")"
    elif ! grep -qF -- "$text" "$dir/err"; then
        echo "FAIL: standard error lacks '$text': $(head -c 300 "$dir/err")"
    elif [ "$(grep -cF -- "$text" "$dir/err")" != 1 ]; then
        echo "FAIL: '$text' is told more than once: $(head -c 300 "$dir/err")"
    fi
}

# A headless run with the real pictures.
headless=("$dishaim" --headless --pictures "$pictures")

# Nothing but the names given is left in DIR (no temporary file).
only_these() {
    local dir="$1"
    shift
    local left
    left="$(cd "$dir" && ls -A | grep -vxF -e out -e err "${@/#/-e}" || true)"
    [ -z "$left" ] || echo "FAIL: left behind: $left"
}

# A good dump of the results screen, to be kept or replaced whole.
good_dumps() {
    "${headless[@]}" --keys "$to_results" --dump-text "$1/good.txt" --dump-png "$1/good.png" \
        2>/dev/null
    [ $? = 3 ] || echo "FAIL: no good dumps to start from"
}

# ---- dumps ---------------------------------------------------------------------------------------
case_dump_dev_full() {
    run_program "$1" 1 "cannot write /dev/full: it is a character device, not a regular file" -- \
        "${headless[@]}" --keys "$orderly" --dump-text /dev/full
}

case_dump_file_size_limit() {
    good_dumps "$1"
    cp "$1/good.png" "$1/kept.png"
    # Standard error a pipe, which the limit does not reach.
    local status
    status="$( (cd "$1" && ulimit -f 0 && "${headless[@]}" --keys "$orderly" --dump-png kept.png \
        2>&1; echo "status $?") | cat >"$1/err"; tail -1 "$1/err")"
    [ "$status" = "status 1" ] || echo "FAIL: $status, not 1"
    [ "$(grep -c "cannot write kept.png: File too large" "$1/err")" = 1 ] ||
        echo "FAIL: standard error: $(head -c 300 "$1/err")"
    cmp -s "$1/good.png" "$1/kept.png" || echo "FAIL: the earlier dump was not kept whole"
    only_these "$1" good.txt good.png kept.png
}

# A directory that refuses writes even to root: a read-only tmpfs in a user namespace of its own
# where the system allows one, else, as root, the run as nobody in a directory only root may
# write, else a directory without write permission.
case_dump_read_only_directory() {
    local dir="$1"
    good_dumps "$dir"
    mkdir -p "$dir/ro"
    cp "$dir/good.txt" "$dir/ro/kept.txt"
    local runner=()
    if unshare -Urm true 2>/dev/null; then
        cat >"$dir/ro.sh" <<'EOF'
mount -t tmpfs -o size=1m none "$1/ro" && cp "$1/good.txt" "$1/ro/kept.txt" &&
    mount -o remount,ro "$1/ro" && shift && exec "$@"
EOF
        runner=(unshare -Urm sh "$dir/ro.sh" "$dir")
        text="cannot write ro/kept.txt: Read-only file system"
    elif [ "$(id -u)" = 0 ] && command -v setpriv >/dev/null; then
        chmod 755 "$dir" && chmod 755 "$dir/ro" && chmod 644 "$dir/ro/kept.txt"
        runner=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
        text="cannot write ro/kept.txt: Permission denied"
    else
        chmod 555 "$dir/ro"
        text="cannot write ro/kept.txt: Permission denied"
    fi
    run_program "$dir" 1 "$text" -- "${runner[@]}" "$dishaim" --headless --pictures "$pictures" \
        --keys "$orderly" --dump-text ro/kept.txt
    cmp -s "$dir/good.txt" "$dir/ro/kept.txt" || echo "FAIL: the earlier dump was not kept whole"
    chmod 755 "$dir/ro"
    only_these "$dir/ro" kept.txt
}

case_dump_fifo() {
    mkfifo "$1/dump.fifo"
    run_program "$1" 1 "cannot write dump.fifo: it is a FIFO, not a regular file" -- \
        "${headless[@]}" --keys "$orderly" --dump-text dump.fifo
    [ -p "$1/dump.fifo" ] || echo "FAIL: the FIFO is gone"
}

case_dump_same_path() {
    run_program "$1" 2 "--dump-text and --dump-png name the same file ./d; give each dump its own" \
        -- "${headless[@]}" --keys "$orderly" --dump-text d --dump-png ./d
}

# A dump that cannot be written turns an orderly end and a used-up key script into 1; a report and
# a break keep their own status, the loss told beside them.
case_dump_lost() {
    local keys status line
    for row in "$orderly|1" "abc<enter>12|1" "abc<enter>6E+37<enter>W<enter>|1" \
               "abc<enter>12<break>|130"; do
        IFS='|' read -r keys status <<<"$row"
        line="$(run_program "$1" "$status" "cannot write /dev/full" -- \
            "${headless[@]}" --keys "$keys" --dump-png /dev/full)"
        [ -z "$line" ] || echo "$line (keys $keys)"
    done
}

# SIGKILL at random moments of many runs that rewrite one dump: the dump is always the earlier one
# or the new one, whole; two runs of different screens writing one path leave one run's, whole.
case_dump_killed_and_raced() {
    local dir="$1" i broken=0 mixed=0
    good_dumps "$dir"
    cp "$dir/good.png" "$dir/kept.png"
    for i in $(seq 40); do
        "${headless[@]}" --keys "$orderly" --dump-png "$dir/kept.png" --dump-text "$dir/kept.txt" \
            >/dev/null 2>&1 &
        local pid=$!
        sleep "0.0$((RANDOM % 3))$((RANDOM % 10))"
        kill -KILL "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
        cmp -s "$dir/kept.png" "$dir/good.png" && continue
        # The orderly end's empty screen is the other whole dump.
        "${headless[@]}" --keys "$orderly" --dump-png "$dir/other.png" 2>/dev/null
        if cmp -s "$dir/kept.png" "$dir/other.png"; then
            cp "$dir/good.png" "$dir/kept.png"
        else
            broken=$((broken + 1))
        fi
    done
    [ "$broken" = 0 ] ||
        echo "FAIL: $broken of 40 killed runs left a dump that is neither whole one"
    "${headless[@]}" --keys "$orderly" --dump-png "$dir/empty.png" 2>/dev/null
    for i in $(seq 20); do
        "${headless[@]}" --keys "$to_results" --dump-png "$dir/raced.png" 2>/dev/null &
        "${headless[@]}" --keys "$orderly" --dump-png "$dir/raced.png" 2>/dev/null &
        wait
        cmp -s "$dir/raced.png" "$dir/good.png" || cmp -s "$dir/raced.png" "$dir/empty.png" ||
            mixed=$((mixed + 1))
    done
    [ "$mixed" = 0 ] || echo "FAIL: $mixed of 20 raced pairs left a mixed dump"
    # Killed runs may leave their temporary file (nothing can remove it); finished ones leave none.
    rm -f "$dir"/.kept.*.tmp
    only_these "$dir" good.txt good.png kept.png kept.txt other.png empty.png raced.png
}

# ---- reads ---------------------------------------------------------------------------------------
case_reads_key_files() {
    mkfifo "$1/keys.fifo"
    truncate -s 17M "$1/keys.large"
    local line
    for row in "keys.fifo|it is a FIFO, not a regular file" \
               "/dev/zero|it is a character device, not a regular file" \
               "keys.large|it is larger than 16 MB, the most that is read" \
               ".|it is a directory"; do
        line="$(run_program "$1" 2 "cannot read the key file ${row%%|*}: ${row#*|}" -- \
            "${headless[@]}" --keys-file "${row%%|*}")"
        [ -z "$line" ] || echo "$line (${row%%|*})"
    done
}

case_reads_place_tables() {
    mkfifo "$1/places.fifo"
    truncate -s 9M "$1/places.large"
    local line
    for row in "places.fifo|it is a FIFO, not a regular file" \
               "/dev/zero|it is a character device, not a regular file" \
               "places.large|it is larger than 8 MB, the most that is read" \
               ".|it is a directory"; do
        line="$(run_program "$1" 2 "cannot read the ZIP code table ${row%%|*}: ${row#*|}" -- \
            "$dishaim" aim --zip 20001 --satellite 101W --places "${row%%|*}")"
        [ -z "$line" ] || echo "$line (${row%%|*})"
    done
}

# Each damage of the first picture: the program's own report, and a line naming the file and what
# is wrong with it.
case_reads_pictures() {
    local dir="$1" kind report what line
    local rows=("fifo|Disk Media Error|is a FIFO, not a picture"
                "empty|Bad file mode|is empty, not a picture")
    rows+=("mark|Bad file mode|is not a picture: its first byte is 254, where a picture's is 253")
    local cut="is cut short: its header gives 16384 bytes of data, and it holds 10000"
    rows+=("cut|Input past end|$cut")
    for row in "${rows[@]}"; do
        IFS='|' read -r kind report what <<<"$row"
        mkdir -p "$dir/$kind"
        cp "$pictures"/*.OVL "$dir/$kind/"
        rm "$dir/$kind/REDAVOZ.OVL"
        case "$kind" in
            fifo) mkfifo "$dir/$kind/REDAVOZ.OVL" ;;
            empty) : >"$dir/$kind/REDAVOZ.OVL" ;;
            mark)
                { printf '\376'; tail -c +2 "$pictures/REDAVOZ.OVL"; } >"$dir/$kind/REDAVOZ.OVL" ;;
            cut) head -c 10007 "$pictures/REDAVOZ.OVL" >"$dir/$kind/REDAVOZ.OVL" ;;
        esac
        line="$(run_program "$dir" 1 "dishaim: $kind/REDAVOZ.OVL $what" -- \
            "$dishaim" --headless --pictures "$kind")"
        grep -q "^dishaim: $report at address [0-9A-F]\{4\}:[0-9A-F]\{4\}$" "$dir/err" ||
            line="$line FAIL: no report '$report': $(head -c 300 "$dir/err")"
        [ -z "$line" ] || echo "$line ($kind)"
    done
}

# ---- standard output -----------------------------------------------------------------------------
# Becomes COMMAND with standard output a pipe whose reader is gone: a FIFO held open for reading
# and writing, the writing end opened, the first closed. Run in a subshell of its own.
with_closed_pipe() {
    local dir="$1" both writer
    shift
    rm -f "$dir/pipe"
    mkfifo "$dir/pipe"
    exec {both}<>"$dir/pipe"
    exec {writer}>"$dir/pipe"
    exec {both}<&-
    exec "$@" >&"$writer" {writer}>&-
}

case_output() {
    local dir="$1" line
    for row in "full|No space left on device" "pipe|Broken pipe" "closed|Bad file descriptor"; do
        for command in "--help" "--version" "aim --station 40,-100 --satellite 101W"; do
            local prefix="dishaim"
            [[ "$command" == aim* ]] && prefix="dishaim aim"
            # shellcheck disable=SC2086
            case "${row%%|*}" in
                full) "$dishaim" $command >/dev/full 2>"$dir/err" ;;
                pipe) (with_closed_pipe "$dir" "$dishaim" $command) 2>"$dir/err" ;;
                closed) "$dishaim" $command >&- 2>"$dir/err" ;;
            esac
            line=$?
            [ "$line" = 1 ] || echo "FAIL: $command into ${row%%|*}: status $line, not 1"
            [ "$(cat "$dir/err")" = "$prefix: cannot write to standard output: ${row#*|}" ] ||
                echo "FAIL: $command into ${row%%|*}: $(head -c 300 "$dir/err")"
        done
    done
}

case_no_screen() {
    run_program "$1" 2 "dishaim: no display to open a window on and no terminal to run in" -- \
        env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$dishaim"
}

# ---- signals to the terminal, in tmux ------------------------------------------------------------
tm() { tmux -S "$work/tmux.socket" -f /dev/null "$@"; }

# The pane: `stty -a` before, the program, its status, `stty -a` after; as a job of an
# interactive shell, so that the job-control stops stop it (in a process group without such a
# shell above it the system discards them).
cat >"$work/pane.sh" <<'EOF'
#!/bin/sh
stty -a >"$1/stty-before"
"$2" --terminal
echo "$?" >"$1/status"
stty -a >"$1/stty-after"
exec sleep 600
EOF

# The processes that process $1 started, from /proc; only those named $2 when it is given.
children_of() {
    local stat pid comm state ppid rest
    for stat in /proc/[0-9]*/stat; do
        read -r pid comm state ppid rest 2>/dev/null <"$stat" || continue
        [ "$ppid" = "$1" ] && { [ -z "${2:-}" ] || [ "$comm" = "($2)" ]; } && echo "$pid"
    done
}

# Starts the pane of case directory $1 and waits for the program in it (started by the pane's
# shell's sh); sets `pid`.
start_pane() {
    local dir="$1" name
    name="$(basename "$dir")"
    tm new-session -d -s "$name" -x 100 -y 30 \
        "bash --norc --noprofile -i -c \"sh '$work/pane.sh' '$dir' '$dishaim'; true\""
    pid=""
    for _ in $(seq 100); do
        if [ "$(tm display -p -t "$name" '#{alternate_on}' 2>/dev/null)" = 1 ]; then
            local shell pane_sh
            shell="$(tm display -p -t "$name" '#{pane_pid}')"
            for pane_sh in $(children_of "$shell"); do
                pid="$(children_of "$pane_sh" dishaim | head -1)"
                [ -n "$pid" ] && return 0
            done
        fi
        sleep 0.05
    done
    echo "FAIL: the program did not take the terminal over"
    return 1
}

# Waits for the pane's program to end; checks its status and the terminal given back as it was.
expect_restored() {
    local dir="$1" status="$2" name
    name="$(basename "$dir")"
    for _ in $(seq 100); do
        [ -s "$dir/stty-after" ] && break
        sleep 0.05
    done
    [ -s "$dir/stty-after" ] || { echo "FAIL: the program did not end"; return; }
    [ "$(cat "$dir/status")" = "$status" ] || echo "FAIL: status $(cat "$dir/status"), not $status"
    diff -q "$dir/stty-before" "$dir/stty-after" >/dev/null ||
        echo "FAIL: stty -a differs after: $(diff "$dir/stty-before" "$dir/stty-after" | head -4)"
    [ "$(tm display -p -t "$name" '#{alternate_on}')" = 0 ] || echo "FAIL: the alternate screen"
    [ "$(tm display -p -t "$name" '#{cursor_flag}')" = 1 ] || echo "FAIL: the cursor is hidden"
}

# A signal whose default action ends the process: the terminal back, the status of that signal.
case_terminal_signal() {
    local dir="$1" signal="$2"
    start_pane "$dir" || return
    kill -s "$signal" "$pid"
    expect_restored "$dir" $((128 + $(kill -l "$signal")))
}

# SIGPIPE is ignored (a write to a closed pipe fails instead); the run goes on.
case_terminal_sigpipe() {
    local dir="$1"
    start_pane "$dir" || return
    kill -s PIPE "$pid"
    sleep 0.2
    kill -0 "$pid" 2>/dev/null || echo "FAIL: SIGPIPE ended the run"
    kill -s TERM "$pid"
    expect_restored "$dir" 143
}

# A stop gives the terminal back while the process is stopped (SIGSTOP cannot be caught, so the
# program only takes it again); continued, the program takes the terminal again and goes on.
case_terminal_stop() {
    local dir="$1" signal="$2" name state=""
    name="$(basename "$dir")"
    start_pane "$dir" || return
    kill -s "$signal" "$pid"
    for _ in $(seq 100); do
        state="$(awk '{ print $3 }' "/proc/$pid/stat" 2>/dev/null)"
        [ "$state" = T ] && break
        sleep 0.05
    done
    [ "$state" = T ] || echo "FAIL: the process did not stop (state $state)"
    if [ "$signal" != STOP ]; then
        [ "$(tm display -p -t "$name" '#{alternate_on}')" = 0 ] ||
            echo "FAIL: the alternate screen while stopped"
        stty -a -F "$(tm display -p -t "$name" '#{pane_tty}')" >"$dir/stty-stopped"
        diff -q "$dir/stty-before" "$dir/stty-stopped" >/dev/null ||
            echo "FAIL: stty -a while stopped:" \
                 "$(diff "$dir/stty-before" "$dir/stty-stopped" | head -4)"
    fi
    kill -s CONT "$pid"
    local back=""
    for _ in $(seq 100); do
        [ "$(tm display -p -t "$name" '#{alternate_on}')" = 1 ] &&
            tm capture-pane -p -t "$name" | grep -qP '[\x{2801}-\x{28ff}]' && back=1 && break
        sleep 0.05
    done
    [ -n "$back" ] || echo "FAIL: continued, the program did not take the terminal again"
    # Still working: a key goes on to the next picture.
    local before
    before="$(tm capture-pane -p -t "$name")"
    tm send-keys -t "$name" x
    for _ in $(seq 100); do
        [ "$(tm capture-pane -p -t "$name")" != "$before" ] && break
        sleep 0.05
    done
    [ "$(tm capture-pane -p -t "$name")" != "$before" ] || echo "FAIL: no key is taken after it"
    kill -s TERM "$pid"
    expect_restored "$dir" 143
}

# The terminal going away without a hang-up (the program in a session of its own): its input ends,
# and the run ends with 0.
case_terminal_gone() {
    local dir="$1" name
    name="$(basename "$dir")"
    cat >"$dir/pane.sh" <<'EOF'
#!/bin/sh
trap '' HUP
setsid -w "$2" --terminal
echo "$?" >"$1/status"
EOF
    tm new-session -d -s "$name" -x 100 -y 30 "sh '$dir/pane.sh' '$dir' '$dishaim'"
    for _ in $(seq 100); do
        [ "$(tm display -p -t "$name" '#{alternate_on}' 2>/dev/null)" = 1 ] && break
        sleep 0.05
    done
    tm kill-session -t "$name"
    for _ in $(seq 100); do
        [ -s "$dir/status" ] && break
        sleep 0.05
    done
    [ "$(cat "$dir/status" 2>/dev/null)" = 0 ] ||
        echo "FAIL: the terminal gone: status $(cat "$dir/status" 2>/dev/null), not 0"
}

# ---- the window, under Xvfb ----------------------------------------------------------------------
# A display number no X server uses; starts Xvfb on it and sets `display` and `xvfb`.
start_xvfb() {
    local number
    for _ in $(seq 50); do
        number=$((200 + RANDOM % 600))
        [ -e "/tmp/.X$number-lock" ] || [ -e "/tmp/.X11-unix/X$number" ] && continue
        Xvfb ":$number" -screen 0 1400x1100x24 -nolisten tcp >/dev/null 2>&1 &
        xvfb=$!
        for _ in $(seq 50); do
            xdpyinfo -display ":$number" >/dev/null 2>&1 && display=":$number" && return 0
            kill -0 "$xvfb" 2>/dev/null || break
            sleep 0.05
        done
    done
    echo "FAIL: no Xvfb would start"
    return 1
}

# Starts the window in DIR with output redirection OUT ("file", "full", "pipe", "closed") and
# the rest as options; sets `pid` once its window is there, and `window`.
start_window() {
    local dir="$1" out="$2"
    shift 2
    local command=(env DISPLAY="$display" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$dishaim"
                   --window --pictures "$pictures" "$@")
    case "$out" in
        file) "${command[@]}" >"$dir/out" 2>"$dir/err" & ;;
        full) "${command[@]}" >/dev/full 2>"$dir/err" & ;;
        closed) "${command[@]}" >&- 2>"$dir/err" & ;;
        pipe) (with_closed_pipe "$dir" "${command[@]}") 2>"$dir/err" & ;;
    esac
    pid=$!
    window=""
    for _ in $(seq 100); do
        window="$(DISPLAY="$display" xdotool search --all --pid "$pid" --name '^dishaim$' \
                  2>/dev/null | head -1)"
        [ -n "$window" ] && return 0
        sleep 0.05
    done
    echo "FAIL: no window appeared: $(head -c 300 "$dir/err")"
}

# Waits for the window's run; checks its status, its message and that its dumps were written.
expect_window_end() {
    local dir="$1" status="$2" text="$3" got
    for _ in $(seq 300); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    kill -0 "$pid" 2>/dev/null && echo "FAIL: the run did not end" && kill -KILL "$pid"
    wait "$pid"
    got=$?
    [ "$got" = "$status" ] || echo "FAIL: status $got, not $status ($(head -c 300 "$dir/err"))"
    grep -qF -- "$text" "$dir/err" || echo "FAIL: no '$text': $(head -c 300 "$dir/err")"
    [ "$(grep -cF -- "$text" "$dir/err")" -le 1 ] || echo "FAIL: '$text' told more than once"
    grep -q "X Error\|X connection" "$dir/err" &&
        echo "FAIL: Xlib's own report: $(head -c 300 "$dir/err")"
}

case_window_server_killed() {
    local dir="$1" display xvfb
    start_xvfb || return
    start_window "$dir" file --keys "$to_results" --dump-text "$dir/dump.txt" \
        --dump-png "$dir/dump.png"
    sleep 0.5
    kill "$xvfb"
    expect_window_end "$dir" 1 \
        "dishaim: the window is gone: the connection to the display $display broke"
    grep -q '^60 N 100 W, satellite 99 W: azimuth 178.8, elevation 21.9;' "$dir/out" ||
        echo "FAIL: no calculation line: $(head -c 300 "$dir/out")"
    grep -q 'CALCULATE ANOTHER' "$dir/dump.txt" 2>/dev/null || echo "FAIL: no text dump"
    [ -s "$dir/dump.png" ] || echo "FAIL: no PNG dump"
}

case_window_destroyed() {
    local dir="$1"
    start_window "$dir" file --keys "$to_results" --dump-text "$dir/dump.txt"
    sleep 0.5
    DISPLAY="$display" xdotool windowclose "$window"
    expect_window_end "$dir" 1 \
        "dishaim: the window is gone: the window was destroyed by another program"
    grep -q '^60 N 100 W, satellite 99 W' "$dir/out" || echo "FAIL: no calculation line"
    grep -q 'CALCULATE ANOTHER' "$dir/dump.txt" 2>/dev/null || echo "FAIL: no text dump"
}

case_window_closed_dump_lost() {
    local dir="$1"
    start_window "$dir" file --keys "$to_results" --dump-png /dev/full
    sleep 0.5
    DISPLAY="$display" "$work/x_probe" close "$window" || echo "FAIL: no close request sent"
    expect_window_end "$dir" 1 "dishaim: cannot write /dev/full: it is a character device"
}

# Standard output lost ("full", "pipe", "closed"): the run goes to its orderly end, writes its
# dump, tells the loss once and ends with 1.
case_window_output() {
    local dir="$1" out="$2" text="${*:3}"
    start_window "$dir" "$out" --keys "$orderly" --dump-text "$dir/dump.txt"
    expect_window_end "$dir" 1 "dishaim: cannot write to standard output: $text"
    [ -e "$dir/dump.txt" ] || echo "FAIL: no text dump"
}

# ---- the table -----------------------------------------------------------------------------------
# group | case name | function and its arguments
rows=(
    "dumps|/dev/full|case_dump_dev_full"
    "dumps|a file size limit of 0, the earlier dump kept|case_dump_file_size_limit"
    "dumps|a read-only directory, the earlier dump kept|case_dump_read_only_directory"
    "dumps|a FIFO|case_dump_fifo"
    "dumps|the same path for both dumps|case_dump_same_path"
    "dumps|a dump lost after an orderly end, a used-up script, a report and a break|case_dump_lost"
    "dumps|SIGKILL at random in 40 runs, 20 raced pairs|case_dump_killed_and_raced"
    "reads|key files: a FIFO, /dev/zero, 17 MB, a directory|case_reads_key_files"
    "reads|ZIP code tables: a FIFO, /dev/zero, 9 MB, a directory|case_reads_place_tables"
    "reads|pictures: a FIFO, empty, a wrong first byte, cut short|case_reads_pictures"
    "output|--help, --version, aim into /dev/full, a closed pipe, a closed stream|case_output"
    "output|no display and no terminal|case_no_screen"
)
if command -v tmux >/dev/null; then
    # The server first, so the rows' sessions, started side by side, all find it.
    tm new-session -d -s keeper "sleep 600"
    for signal in HUP INT QUIT TERM ALRM USR1 USR2 VTALRM PROF XCPU ABRT; do
        rows+=("terminal|SIG$signal|case_terminal_signal $signal")
    done
    for signal in TSTP TTIN TTOU STOP; do
        rows+=("terminal|SIG$signal, then SIGCONT|case_terminal_stop $signal")
    done
    rows+=("terminal|SIGPIPE|case_terminal_sigpipe" "terminal|the terminal gone|case_terminal_gone")
else
    echo "FAIL: tmux is missing"
    failures=$((failures + 1))
fi
display=""
if command -v Xvfb >/dev/null && command -v xdotool >/dev/null &&
    c++ -std=c++20 -O1 -o "$work/x_probe" "$top/tests/window/x_probe.cpp" \
        $(pkg-config --cflags --libs x11) 2>"$work/x_probe.err" && start_xvfb; then
    rows+=(
        "window|its X server killed|case_window_server_killed"
        "window|the window destroyed by another program|case_window_destroyed"
        "window|a close with its dump lost|case_window_closed_dump_lost"
        "window|standard output a full disk|case_window_output full No space left on device"
        "window|standard output a closed pipe|case_window_output pipe Broken pipe"
        "window|standard output closed|case_window_output closed Bad file descriptor"
    )
else
    echo "FAIL: no X server for the window's rows: $(cat "$work/x_probe.err" 2>/dev/null)"
    failures=$((failures + 1))
fi
shared_xvfb="${xvfb:-}"
# DISHAIM_EDGES_ONLY=GROUP runs that group's rows alone.
if [ -n "${DISHAIM_EDGES_ONLY:-}" ]; then
    mapfile -t rows < <(printf '%s\n' "${rows[@]}" | grep "^$DISHAIM_EDGES_ONLY|")
fi

# Every row in a directory of its own, side by side, at most 8 at once.
index=0
case_pids=()
for row in "${rows[@]}"; do
    IFS='|' read -r group name call <<<"$row"
    index=$((index + 1))
    dir="$work/case-$index"
    mkdir -p "$dir"
    read -r function arguments <<<"$call"
    # shellcheck disable=SC2086
    ( "$function" "$dir" $arguments ) >"$work/results/$index" 2>&1 &
    case_pids+=($!)
    while [ "$(jobs -rp | wc -l)" -ge 8 ]; do wait -n; done
done
# The cases only: the shared X server is a job of this shell too.
wait "${case_pids[@]}"
[ -n "$shared_xvfb" ] && kill "$shared_xvfb" 2>/dev/null
tm kill-server 2>/dev/null

declare -A cases_in passed_in
index=0
for row in "${rows[@]}"; do
    IFS='|' read -r group name call <<<"$row"
    index=$((index + 1))
    cases_in[$group]=$((${cases_in[$group]:-0} + 1))
    if grep -q 'FAIL' "$work/results/$index"; then
        fail "$group: $name: $(grep FAIL "$work/results/$index" | head -3 | tr '\n' ' ')"
    else
        passed_in[$group]=$((${passed_in[$group]:-0} + 1))
        echo "ok: $group: $name"
    fi
done

if [ -n "${DISHAIM_ROBUSTNESS_LOG:-}" ]; then
    # group | what was tried | what the cases show
    table_rows=()
    entry="dumps|Dumps that cannot be written or are cut off (/dev/full, ulimit -f 0, a read-only"
    entry+=" directory, a FIFO, one path for both, lost after each kind of end, SIGKILL at random"
    entry+=" in 40 runs, 20 raced pairs)|all told in words with status 1 (2 for one path twice);"
    entry+=" earlier dumps whole, none mixed, no temporary file left"
    table_rows+=("$entry")
    entry="reads|Key files, ZIP code tables and pictures that are FIFOs, devices, directories, too"
    entry+=" large or damaged|all refused at once, in words naming the file and what is wrong,"
    entry+=" status 2 (a picture: its report, status 1)"
    table_rows+=("$entry")
    entry="output|--help, --version and aim into a full disk, a closed pipe and a closed stream; no"
    entry+=" screen|all told once in words, status 1 (no screen: 2)"
    table_rows+=("$entry")
    entry="terminal|Signals to the terminal in tmux, stty -a before and after (11 that end the"
    entry+=" process, SIGPIPE, 3 stops and SIGSTOP continued, the terminal gone)|each gave 128 +"
    entry+=" its number with stty -a as before; SIGPIPE ignored; each stop gave the terminal back"
    entry+=" and took it again; gone: 0"
    table_rows+=("$entry")
    entry="window|The window under Xvfb: its X server killed, destroyed by another program, closed"
    entry+=" with its dump lost, standard output full, a closed pipe, closed|each told in words,"
    entry+=" status 1, with the calculation line and the dumps written"
    table_rows+=("$entry")
    for table_row in "${table_rows[@]}"; do
        IFS='|' read -r group tried result <<<"$table_row"
        [ -n "${cases_in[$group]:-}" ] || continue
        [ "${passed_in[$group]:-0}" = "${cases_in[$group]}" ] ||
            result="FAILED: $((${cases_in[$group]} - ${passed_in[$group]:-0}))"
        printf '%s\t%s\t%s\n' "$tried" "${cases_in[$group]}" "$result" \
            >>"$DISHAIM_ROBUSTNESS_LOG"
    done
fi

[ "$failures" = 0 ] || { echo "$failures edge case(s) failed"; exit 1; }
echo "all edge cases passed"
