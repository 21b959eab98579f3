#!/usr/bin/env bash
# Every exit path of the headless front-end, run as a process: the orderly end, a run-time
# report (a missing picture, an overflow), a break, a used-up key script, a bad command line and
# a dump that cannot be written each give their documented exit status (0, 1, 130, 3, 2, 1),
# the report on standard error, and the screen dumps written on every end. A headless run that
# is killed (SIGTERM, SIGINT) has nothing to restore: it must die of that signal, leave no
# process behind and no half-written dump.
#
#   tests/headless/run_headless_exit_test.sh path/to/dishaim [pictures dir]
set -uo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
dishaim="${1:?usage: $0 path/to/dishaim [pictures dir]}"
pictures="${2:-$top/assets}"
# shellcheck source=tests/support/shell_checks.sh
source "$top/tests/support/shell_checks.sh"

cases=0

# expect NAME STATUS STDERR-PATTERN DUMP-PATTERN -- ARGUMENTS...
expect() {
    local name="$1" status="$2" stderr_pattern="$3" dump_pattern="$4"
    shift 5
    rm -f "$work/dump.txt" "$work/dump.png"
    "$dishaim" --headless "$@" >"$work/out" 2>"$work/err"
    local got=$?
    [ "$got" = "$status" ] ||
        fail "$name: status $got, expected $status ($(head -c 300 "$work/err"))"
    if [ -n "$stderr_pattern" ] && ! grep -Eq "$stderr_pattern" "$work/err"; then
        fail "$name: standard error lacks /$stderr_pattern/: $(head -c 300 "$work/err")"
    fi
    if [ -n "$dump_pattern" ]; then
        if [ ! -s "$work/dump.txt" ] || [ ! -s "$work/dump.png" ]; then
            fail "$name: the screen dumps were not written"
        elif ! grep -Eq "$dump_pattern" "$work/dump.txt"; then
            fail "$name: the text dump lacks /$dump_pattern/"
        fi
    fi
    cases=$((cases + 1))
    echo "ok: $name (status $got)"
}

dumps=(--dump-text "$work/dump.txt" --dump-png "$work/dump.png")
mkdir -p "$work/no-pictures"
report='at address [0-9A-F]{4}:[0-9A-F]{4}'

expect "orderly end" 0 "" "" -- --pictures "$pictures" "${dumps[@]}" \
    --keys "abc<enter>99<enter>W<enter>Nk"
[ "$(tr -d '\n' <"$work/dump.txt")" = "" ] || fail "orderly end: the screen is not empty"
expect "missing picture" 1 "File not found $report" "^File not found $report" -- \
    --pictures "$work/no-pictures" "${dumps[@]}" --keys "abc"
expect "overflow" 1 "Overflow $report" "Overflow $report" -- --pictures "$pictures" \
    "${dumps[@]}" --keys "abc<enter>6E+37<enter>W<enter>"
expect "break at the prompt" 130 "\*Break\*" "^\*Break\*" -- --pictures "$pictures" \
    "${dumps[@]}" --keys "abc<enter>12<break>3"
expect "key script used up" 3 "" "DEGREES\? 12" -- --pictures "$pictures" "${dumps[@]}" \
    --keys "abc<enter>12"
expect "unknown key name" 2 "bogus" "" -- --pictures "$pictures" --keys "<bogus>"
expect "unknown option" 2 "" "" -- --no-such-option
expect "dump not writable" 1 "" "" -- --pictures "$pictures" \
    --dump-text "$work/no/such/dir/dump.txt" --keys "abc<enter>99<enter>W<enter>Nk"

# A long run, killed by each signal while it works. Job control gives the background run the
# default SIGINT, which a non-interactive shell would otherwise ignore for it.
set -m
for cycle in $(seq 1 60000); do printf '<enter>99<enter>W<enter>Y'; done >"$work/long.keys"
for signal in TERM INT; do
    rm -f "$work/dump.txt"
    "$dishaim" --headless --pictures "$pictures" --keys-file "$work/long.keys" \
        --dump-text "$work/dump.txt" >/dev/null 2>&1 &
    pid=$!
    sleep 0.3
    kill -0 "$pid" 2>/dev/null || fail "SIG$signal: the run ended before the signal came"
    kill -s "$signal" "$pid" 2>/dev/null
    wait "$pid"
    got=$?
    number="$(kill -l "$signal")"
    [ "$got" = $((128 + number)) ] || fail "SIG$signal: status $got, expected $((128 + number))"
    kill -0 "$pid" 2>/dev/null && fail "SIG$signal: the process is still there"
    [ -e "$work/dump.txt" ] && fail "SIG$signal: a dump was written by a killed run"
    cases=$((cases + 1))
    echo "ok: SIG$signal (status $got)"
done

if [ -n "${DISHAIM_ROBUSTNESS_LOG:-}" ]; then
    result="all gave their exit status, report and dumps; killed runs left no process or dump"
    [ "$failures" = 0 ] || result="FAILED: $failures"
    printf '%s\t%s\t%s\n' "Headless front-end ends as a process (orderly, missing picture,\
 overflow, break, script used up, bad key name, bad option, unwritable dump, SIGTERM, SIGINT)" \
        "$cases" "$result" >>"$DISHAIM_ROBUSTNESS_LOG"
fi

[ "$failures" = 0 ] || { echo "$failures headless exit path(s) failed"; exit 1; }
echo "all headless exit paths passed"
