#!/usr/bin/env bash
# The terminal front-end end to end in tmux: a detached 160x50 session runs `dishaim --terminal`;
# send-keys plays the title pictures, map moves, the blow-up view (Ctrl+V, and Alt+U on a second
# cycle), the satellite entry, the results and the closing pictures. At each stop capture-pane's
# text is compared with the headless runner's text dump after the same keys:
#   - the pictures (title, instructions, closing): each row's text in the same order;
#   - on the map and in the blow-up view, the readouts at their places (text row r is terminal
#     row 2(r-1) at 160x50; text column c is terminal column (c-1)*133/80, the picture box being
#     133 columns wide at a 4:3 look);
#   - the satellite prompts, from column 1 of their rows;
#   - the results screen (text mode), all 25 rows exactly.
# Also: the orderly end gives status 0 and leaves nothing on the normal screen; a resize to 80x25
# redraws the map with its readouts at their new places and a smaller one asks for a larger
# window; Ctrl+C while a line is typed ends with "*Break*", status 130 and the last screen's text
# on the normal screen; SIGTSTP gives the terminal back and fg takes it again; SIGTERM ends the
# run with the terminal sane (normal screen, cursor shown, and `stty -a` run in the pane
# afterwards shows cooked mode), which a SIGKILL, that leaves no chance to restore, shows the
# check can tell apart.
#
# usage: tests/terminal/run_tmux_test.sh [path/to/dishaim] [--save-map FILE]
#   --save-map FILE writes the map's capture-pane text to FILE (the README's screenshot).
set -euo pipefail
export LC_ALL=C.UTF-8

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
top="$(cd "$here/../.." && pwd)"
dishaim="$top/build/ci/dishaim"
save_map=""
while [ $# -gt 0 ]; do
    case "$1" in
        --save-map) save_map="$(realpath -m "$2")"; shift 2 ;;
        *) dishaim="$1"; shift ;;
    esac
done
dishaim="$(realpath "$dishaim")"
command -v tmux >/dev/null || { echo "FAIL: tmux is missing"; exit 1; }
[ -x "$dishaim" ] || { echo "FAIL: no program at $dishaim"; exit 1; }

work="$(mktemp -d)"
target=""
tm() { tmux -S "$work/tmux.socket" -f /dev/null "$@"; }
cleanup() {
    tm kill-server 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

screen() { tm capture-pane -p -t "$target"; }
fail() {
    echo "FAIL: $*"
    echo "---- the pane:"
    screen 2>/dev/null | sed 's/^/| /' || true
    exit 1
}

# ---- the pane and its program --------------------------------------------------------------------

# The pane runs a plain sh (which touches no terminal modes): the program, then its status and
# `stty -a` as the terminal stands after it.
cat >"$work/pane.sh" <<'EOF'
#!/bin/sh
cd "$1"
"$2" --terminal
echo "EXIT=$?"
stty -a >"$1/stty-$3.txt"
echo "STTY-SAVED"
exec sleep 600
EOF

# Starts session $1 at 160x50.
start() {
    target="$1"
    tm new-session -d -s "$1" -x 160 -y 50 "sh '$work/pane.sh' '$work' '$dishaim' '$1'"
    wait_for "the alternate screen" alternate_on
}

# Processes from /proc (procps need not be installed): the dishaim that $1 started, and the state
# letter of process $1.
child_dishaim() {
    local stat pid comm state ppid rest
    for stat in /proc/[0-9]*/stat; do
        read -r pid comm state ppid rest <"$stat" 2>/dev/null || continue
        if [ "$ppid" = "$1" ] && [ "$comm" = "(dishaim)" ]; then
            echo "$pid"
            return
        fi
    done
}
process_state() {
    local pid comm state rest
    read -r pid comm state rest <"/proc/$1/stat" 2>/dev/null && echo "$state"
}
program_pid() { child_dishaim "$(tm display -p -t "$target" '#{pane_pid}')"; }
alternate_on() { [ "$(tm display -p -t "$target" '#{alternate_on}')" = 1 ]; }
has_braille() { screen | grep -qP '[\x{2801}-\x{28ff}]'; }

# Waits up to 10 s until the command given succeeds.
wait_for() {
    local what="$1"
    shift
    for _ in $(seq 100); do
        if "$@"; then return 0; fi
        sleep 0.1
    done
    fail "timed out waiting for $what"
}

# Sends keys and waits until the screen has changed from what it was.
send_and_wait_change() {
    local before
    before="$(screen)"
    tm send-keys -t "$target" "$@"
    changed() { [ "$(screen)" != "$before" ]; }
    wait_for "the screen to change after $*" changed
}

# ---- the headless runner's screens ---------------------------------------------------------------

# The headless text dump after the key script $1, into file $2.
headless_dump() {
    "$dishaim" --headless --keys "$1" --dump-text "$2" >/dev/null 2>&1 || true
    [ -s "$2" ] || fail "the headless runner wrote no dump for $1"
}

dump_row() { sed -n "${2}p" "$1"; }
terminal_row() { screen | sed -n "$(($1 + 1))p"; }

# Text from the start of a row up to its first picture cell or double blank.
# The text characters of a row with one blank between words.
words() { perl -CSD -pe 's/[\x{2591}\x{2801}-\x{28ff}]/ /g; s/ +/ /g; s/^ //; s/ $//'; }
leading_text() { perl -CSD -pe 's/[\x{2591}\x{2801}-\x{28ff}].*//; s/  .*//; s/ *$//'; }

# The picture box at the session's size: 133x50 at 160x50, 67x25 at 80x25.
box_columns=133
box_rows=50

# The readout of text row $2 (six columns from column 15) in dump $1 is at its place on the
# terminal: its first non-blank character in column 15+k lands on terminal column
# (14+k)*box_columns/80, on terminal row (r-1)*box_rows/25.
readout_matches() {
    local dump="$1" row="$2" field value lead column line
    field="$(dump_row "$dump" "$row")"
    field="${field:14:6}"
    value="${field#"${field%%[! ]*}"}"
    [ -n "$value" ] || return 1
    lead=$((${#field} - ${#value}))
    column=$(((14 + lead) * box_columns / 80))
    line="$(terminal_row $(((row - 1) * box_rows / 25)))"
    [ "${line:column:${#value}}" = "$value" ]
}

expect_readouts() {
    local keys="$1" dump="$work/readouts.txt"
    headless_dump "$keys" "$dump"
    both_readouts() { readout_matches "$dump" 1 && readout_matches "$dump" 2; }
    local shown
    shown="$(dump_row "$dump" 1 | cut -c15-20) /$(dump_row "$dump" 2 | cut -c15-20)"
    wait_for "the readouts of '$keys' ($shown)" both_readouts
}

# A pane $1 started and taken past the three start pictures to the map, its readouts checked.
start_at_map() {
    start "$1"
    wait_for "the title picture" has_braille
    for key in 1 2 3; do send_and_wait_change x; done
    expect_readouts "xxx"
}

# Rows $2... of dump $1 begin on terminal rows 2(r-1) with the same text.
expect_prompt_rows() {
    local dump="$1"
    shift
    rows_match() {
        local row want got
        for row in "$@"; do
            want="$(dump_row "$dump" "$row" | leading_text)"
            # The line editor's block cursor shows on the terminal as █; the dump is taken once
            # the run has unwound, which takes the block away again.
            got="$(terminal_row $((2 * (row - 1))) | leading_text |
                   perl -CSD -pe 's/ ?\x{2588}$//')"
            [ -n "$want" ] && [ "$want" = "$got" ] || return 1
        done
    }
    wait_for "the prompt rows $* as in the dump" rows_match "$@"
}

# The screen with the characters shown in reverse video (black on white) as blanks: a picture's
# inverted text is shown so in the terminal, while the dump knows only exact glyphs.
screen_without_reverse() {
    tm capture-pane -p -e -t "$target" | perl -CSD -pe '
        s/\e\[([0-9;]*)m|(.)/defined $1 ? do {
            for (split m{;}, $1 eq "" ? "0" : $1) {
                $reverse = $_ == 107 ? 1 : 0 if $_ == 0 || ($_ >= 40 && $_ <= 49) || $_ == 107
            }
            "" } : ($reverse ? " " : $2)/ge'
}

# Every row of dump $1 has the same text as its terminal row (picture cells and blanks left out),
# in the same order, wherever it stands: the texts of a picture.
expect_picture_text() {
    local dump="$1"
    picture_rows_match() {
        local row shown
        shown="$(screen_without_reverse)"
        for row in $(seq 25); do
            [ "$(dump_row "$dump" "$row" | words)" = \
                "$(sed -n "$((2 * row - 1))p" <<<"$shown" | words)" ] || return 1
        done
    }
    wait_for "the text of $2 as in the dump" picture_rows_match
}

# ---- 1. the whole program, once with Ctrl+V and once with Alt+U ----------------------------------

start play
wait_for "the title picture" has_braille
keys=""
for picture in title instructions-1 instructions-2; do
    headless_dump "$keys" "$work/$picture.txt"
    expect_picture_text "$work/$picture.txt" "the $picture picture"
    send_and_wait_change x
    keys="${keys}x"
done
expect_readouts "$keys"
if [ -n "$save_map" ]; then
    screen >"$save_map"
    echo "saved the map's capture to $save_map"
fi
first_row="$(terminal_row 0)"
[ "${first_row:24:5}" = "60.00" ] || fail "the latitude 60.00 is not at terminal row 0, column 24"

tm send-keys -t "$target" Down Down Down Left Left 6
expect_readouts "${keys}<down><down><down><left><left>6"
keys="${keys}<down><down><down><left><left>6"

tm send-keys -t "$target" C-v
keys="${keys}<ctrl-v>"
expect_readouts "$keys"
label_at_start() { [ "$(terminal_row 0 | cut -c1-8)" = "LATITUDE" ]; }
wait_for "the blow-up view's label LATITUDE" label_at_start

tm send-keys -t "$target" Up Right Right
keys="${keys}<up><right><right>"
expect_readouts "$keys"

tm send-keys -t "$target" Enter
keys="${keys}<enter>"
headless_dump "$keys" "$work/prompt.txt"
grep -q "ENTER SATELLITE LONGITUDE" "$work/prompt.txt" || fail "the headless run shows no prompt"
expect_prompt_rows "$work/prompt.txt" 3 4

tm send-keys -t "$target" -l 99
tm send-keys -t "$target" Enter
keys="${keys}99<enter>"
headless_dump "$keys" "$work/side.txt"
expect_prompt_rows "$work/side.txt" 3 4 5

tm send-keys -t "$target" W Enter
keys="${keys}W<enter>"
headless_dump "$keys" "$work/results.txt"
grep -q "CALCULATE ANOTHER" "$work/results.txt" || fail "the headless run shows no results"
results_match_file() { [ "$(screen | head -25 | sed 's/ *$//')" = "$(sed 's/ *$//' "$1")" ]; }
results_match() { results_match_file "$work/results.txt"; }
for _ in $(seq 100); do
    results_match && break
    sleep 0.1
done
if ! results_match; then
    screen | head -25 | sed 's/ *$//' | diff - "$work/results.txt" || true
    fail "the results screen differs from the headless dump (diff above: pane, dump)"
fi

# A second cycle: Y, the map again, Alt+U for the blow-up view.
send_and_wait_change y
keys="${keys}y"
expect_readouts "$keys"
tm send-keys -t "$target" M-u
keys="${keys}<alt-u>"
expect_readouts "$keys"
wait_for "the blow-up view opened by Alt+U" label_at_start

# Enter, then Ctrl+C at the longitude prompt: "*Break*", and the last screen on the normal screen.
tm send-keys -t "$target" Enter
keys="${keys}<enter>"
headless_dump "$keys" "$work/prompt2.txt"
expect_prompt_rows "$work/prompt2.txt" 3 4
tm send-keys -t "$target" -l 12
tm send-keys -t "$target" C-c
saved() { screen | grep -q STTY-SAVED; }
wait_for "the program to end after Ctrl+C" saved
screen | grep -q '^EXIT=130$' || fail "Ctrl+C at the prompt did not end with status 130"
screen | grep -q '^\*Break\*' || fail "no *Break* in the last screen's text"
screen | grep -q '^DEGREES? 12' || fail "the last screen's text lacks the typed line"
alternate_on && fail "the alternate screen is still on after the break"
grep -Eq '(^| )icanon( |$)' "$work/stty-play.txt" || fail "no cooked mode after the break"
echo "ok: title, map, blow-up (Ctrl+V and Alt+U), satellite entry, results, restart, break"

# ---- 2. the orderly end: the closing pictures, status 0, the terminal as it was -----------------

tm kill-session -t play
start_at_map closing
tm send-keys -t "$target" Enter
tm send-keys -t "$target" -l 99
tm send-keys -t "$target" Enter W Enter
headless_dump "xxx<enter>99<enter>W<enter>" "$work/results2.txt"
wait_for "the results screen" results_match_file "$work/results2.txt"
send_and_wait_change n
headless_dump "xxx<enter>99<enter>W<enter>n" "$work/closing.txt"
grep -q "PRESS ANY KEY" "$work/closing.txt" || fail "the headless closing picture has no text"
expect_picture_text "$work/closing.txt" "the closing picture"
tm send-keys -t "$target" x
wait_for "the program to end after the logo" saved
screen | grep -q '^EXIT=0$' || fail "the orderly end did not end with status 0"
# The normal screen holds only the one line of the calculation made, for the user to copy.
# (-J joins the line the pane wraps.)
calculation="$(tm capture-pane -p -J -t "$target" | grep -v '^$' | head -1)"
calculation_line='^60 N 100 W, satellite 99 W: azimuth 178\.8, elevation 21\.9; '
calculation_line+='compass [0-9]+\.[0-9] \(declination [0-9]+\.[0-9] [EW], '
calculation_line+='[0-9]{4}-[0-9]{2}-[0-9]{2}\), '
calculation_line+='LNB skew [0-9]+\.[0-9]( (anti)?clockwise)?'
calculation_line+='(; the sun stands at its azimuth at [0-9]{2}:[0-9]{2} UTC)?$'
[[ "$calculation" =~ $calculation_line ]] ||
    fail "the orderly end did not leave just the calculation's line on the normal screen:" \
         "$calculation"
[ "$(tm capture-pane -p -J -t "$target" | grep -v '^$' | sed -n 2p)" = "EXIT=0" ] ||
    fail "the orderly end left more than the calculation's line on the normal screen"
alternate_on && fail "the alternate screen is still on after the orderly end"
grep -Eq '(^| )icanon( |$)' "$work/stty-closing.txt" || fail "no cooked mode after the orderly end"
echo "ok: the closing picture, the logo and the orderly end"

# ---- 3. resizing, then SIGTERM -------------------------------------------------------------------

tm kill-session -t closing
start_at_map sizes

tm resize-window -t "$target" -x 80 -y 25
# At 80x25 every character cell of the screen is one terminal cell, never squeezed.
box_columns=80
box_rows=25
at_80x25() {
    local line
    line="$(terminal_row 0)"
    # Column 16 of the text is column 16 of the terminal.
    [ "${line:15:5}" = "60.00" ] && readout_matches "$work/readouts.txt" 2
}
wait_for "the map redrawn at 80x25 with its readouts" at_80x25

tm resize-window -t "$target" -x 70 -y 20
too_small() { terminal_row 0 | grep -q "^Please make the terminal at least 80x25"; }
wait_for "the request for a larger window" too_small
tm resize-window -t "$target" -x 160 -y 50
box_columns=133
box_rows=50
expect_readouts "xxx"

pid="$(program_pid)"
[ -n "$pid" ] || fail "no dishaim process in the pane"
kill -TERM "$pid"
wait_for "the program to end on SIGTERM" saved
screen | grep -q '^EXIT=143$' || fail "SIGTERM did not end the program by the signal (status 143)"
alternate_on && fail "the alternate screen is still on after SIGTERM"
[ "$(tm display -p -t "$target" '#{cursor_flag}')" = 1 ] ||
    fail "the cursor is hidden after SIGTERM"
for flag in icanon echo isig icrnl opost; do
    grep -Eq "(^| )$flag( |$)" "$work/stty-sizes.txt" || fail "stty -a after SIGTERM lacks $flag"
done
echo "ok: resize to 80x25 and below, SIGTERM leaves the terminal in cooked mode"

# ---- 4. SIGTSTP and SIGCONT under a job-control shell --------------------------------------------

tm kill-session -t sizes
target=stopped
tm new-session -d -s stopped -x 160 -y 50 "bash --norc --noprofile -i"
shell_pid="$(tm display -p -t "$target" '#{pane_pid}')"
tm send-keys -t "$target" -l "cd '$work' && '$dishaim' --terminal"
tm send-keys -t "$target" Enter
wait_for "the alternate screen" alternate_on
wait_for "the title picture" has_braille
for key in 1 2 3; do send_and_wait_change x; done
expect_readouts "xxx"
stopped_pid="$(child_dishaim "$shell_pid")"
[ -n "$stopped_pid" ] || fail "no dishaim process under the shell"
kill -TSTP "$stopped_pid"
is_stopped() { [ "$(process_state "$stopped_pid")" = T ] && ! alternate_on; }
wait_for "the program to stop with the normal screen back" is_stopped
[ "$(tm display -p -t "$target" '#{cursor_flag}')" = 1 ] ||
    fail "the cursor is hidden while stopped"
tm send-keys -t "$target" -l fg
tm send-keys -t "$target" Enter
wait_for "the alternate screen after fg" alternate_on
expect_readouts "xxx"
tm send-keys -t "$target" Right Right
expect_readouts "xxx<right><right>"
kill -TERM "$stopped_pid"
wait_for "the shell after SIGTERM" sh -c "! kill -0 $stopped_pid 2>/dev/null"
echo "ok: SIGTSTP gives the terminal back, fg takes it again and redraws"

# ---- 5. the check itself: SIGKILL leaves raw mode behind, and the test sees it -------------------

tm kill-session -t stopped
start killed
wait_for "the title picture" has_braille
pid="$(program_pid)"
[ -n "$pid" ] || fail "no dishaim process in the pane"
kill -KILL "$pid"
wait_for "the program to die of SIGKILL" saved
grep -Eq '(^| )-icanon( |$)' "$work/stty-killed.txt" ||
    fail "after SIGKILL stty -a shows cooked mode: the SIGTERM check could not tell"
echo "ok: a SIGKILL (no restore possible) is told apart"
echo "terminal test passed"
