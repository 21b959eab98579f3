#!/usr/bin/env bash
# Runs the robustness checks and writes what they tried, how many and what they saw as a table
# in the build tree, reports/robustness.md beside the tests' directory (the README's
# "Robustness" section quotes one): the damaged-picture, hostile-typing, long-run and key-storm
# tests, the headless front-end's exit paths and the edges (files, pipes, signals, the display;
# with the dishaim beside the tests' directory), then a bounded run of every fuzz target. Fails
# when any of them fails; the table is written either way, with the failures in it. The long fuzz
# runs are fuzz/run_at_scale.sh's.
#
#   tests/robustness/write_robustness_table.sh [dishaim_tests binary] [table]
#                            (default build/ci/tests/dishaim_tests, build/ci/reports/robustness.md)
#   FUZZ_SECONDS=60          time per fuzz target
#   DISHAIM_SKIP_FUZZ=1      leave the fuzz targets out
set -uo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
tests="${1:-$top/build/ci/tests/dishaim_tests}"
table="${2:-$(cd "$(dirname "$tests")/.." && pwd)/reports/robustness.md}"
log="$(mktemp)"
trap 'rm -f "$log"' EXIT

status=0
DISHAIM_ROBUSTNESS_LOG="$log" "$tests" \
    --gtest_filter='DamagedPictures.*:HostileTyping.*:LongRun.*' --gtest_brief=1 || status=1
# The storms in a process of their own: the long run's children, forked from this one, would
# count the storms' memory in their peak.
DISHAIM_ROBUSTNESS_LOG="$log" "$tests" --gtest_filter='KeyStorm.*' --gtest_brief=1 || status=1
program="$(dirname "$tests")/../dishaim"
if [ -x "$program" ]; then
    DISHAIM_ROBUSTNESS_LOG="$log" bash "$top/tests/headless/run_headless_exit_test.sh" \
        "$program" || status=1
    DISHAIM_ROBUSTNESS_LOG="$log" bash "$top/tests/edges/run_edges_test.sh" "$program" || status=1
fi
if [ "${DISHAIM_SKIP_FUZZ:-0}" != 1 ]; then
    DISHAIM_ROBUSTNESS_LOG="$log" bash "$top/fuzz/run_fuzzers.sh" || status=1
fi

mkdir -p "$(dirname "$table")"
{
    echo "| What was tried | How many | Result |"
    echo "|---|---|---|"
    while IFS=$'\t' read -r tried count result; do
        echo "| $tried | $count | $result |"
    done <"$log"
    echo
    printf 'Made by `tests/robustness/write_robustness_table.sh` on %s from the runs above' \
           "$(date -u +%Y-%m-%d)"
    printf ' (%s cores, %s).' "$(nproc)" \
           "$(awk -F': ' '/^model name/ { print $2; exit }' /proc/cpuinfo)"
    if [ "${DISHAIM_SKIP_FUZZ:-0}" != 1 ]; then
        printf ' The fuzz targets ran with AddressSanitizer and UndefinedBehaviorSanitizer,'
        printf ' starting from the seed corpora in `fuzz/corpus/`.'
    fi
    echo
} >"$table"
cat "$table"
exit "$status"
