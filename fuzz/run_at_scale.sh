#!/usr/bin/env bash
# Long fuzz runs: each target for a number of executions or a time, spread over the cores it is
# given (libFuzzer's fork mode), with AddressSanitizer and UndefinedBehaviorSanitizer on. The
# corpus each target grows is kept in the build tree (seeded from fuzz/corpus/, never committed),
# so the next run goes on from it. A crash, a hang, a broken property or a memory blow-up does not
# stop the run: each is kept as an artifact and counted as a finding. What was run goes to a
# report in the build tree; the command fails when anything was found.
#
#   fuzz/run_at_scale.sh --runs N [--seconds S] [--jobs J] [--targets NAME ...]
#   fuzz/run_at_scale.sh --seconds S [--jobs J] [--targets NAME ...]
#     --runs N       stop a target after at least N executions
#     --seconds S    stop a target after S seconds (with --runs too: whichever comes first)
#     --jobs J       fuzzing processes per target (default: the number of cores)
#     --targets      line_conversion line_editor image_loader whole_program (default: all four)
#   DISHAIM_FUZZ_BUILD_DIR=build/fuzzers    where to build; the long runs live in its scale/
#
# Under scale/: corpus/NAME (the grown corpus), artifacts/NAME/ (findings), logs/NAME.log and
# report.md, to which each run adds a table, one row per target: executions, time, executions
# per second, corpus size, findings; its heading names the date, the commit and the command.
set -euo pipefail
# shellcheck source=fuzz/fuzz_targets.sh
source "$(dirname "${BASH_SOURCE[0]}")/fuzz_targets.sh"

usage() {
    sed -n '/^#   fuzz/,/^#   DISHAIM/p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//' >&2
    exit 2
}

runs=""
seconds=""
jobs="$(nproc)"
targets=()
while [ $# -gt 0 ]; do
    case "$1" in
        --runs) runs="${2:?--runs needs a number}"; shift 2 ;;
        --seconds) seconds="${2:?--seconds needs a number}"; shift 2 ;;
        --jobs) jobs="${2:?--jobs needs a number}"; shift 2 ;;
        --targets)
            shift
            while [ $# -gt 0 ] && [ "${1#--}" = "$1" ]; do targets+=("$1"); shift; done ;;
        -h|--help) usage ;;
        *) echo "unknown option $1; try --help" >&2; exit 2 ;;
    esac
done
[ -n "$runs" ] || [ -n "$seconds" ] || usage
for number in $runs $seconds $jobs; do
    case "$number" in ''|*[!0-9]*) echo "not a whole number: $number" >&2; exit 2 ;; esac
done
[ "${#targets[@]}" -gt 0 ] || targets=("${fuzz_all_targets[@]}")
for name in "${targets[@]}"; do
    [ -n "${fuzz_max_len[$name]:-}" ] || { echo "unknown target $name" >&2; exit 2; }
done

fuzz_build_targets
scale="$fuzz_build/scale"
mkdir -p "$scale/corpus" "$scale/artifacts" "$scale/logs"
commit="$(git -C "$fuzz_top" rev-parse --short=12 HEAD)"
[ -z "$(git -C "$fuzz_top" status --porcelain --untracked-files=no)" ] ||
    commit="$commit (with uncommitted changes)"
limits=()
[ -n "$runs" ] && limits+=(-runs="$runs")
[ -n "$seconds" ] && limits+=(-max_total_time="$seconds")

# Each run adds its table to the report, under a heading that says when, what and on which commit.
report="$scale/report.md"
[ -s "$report" ] && echo >>"$report"
{
    echo "Fuzzing at scale, $(date -u '+%Y-%m-%d %H:%M') UTC, commit $commit, $jobs processes a"
    echo "target on $(nproc) cores ($(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | xargs)),"
    echo "AddressSanitizer and UndefinedBehaviorSanitizer on: \`fuzz/run_at_scale.sh" \
         "${runs:+--runs $runs }${seconds:+--seconds $seconds }--jobs $jobs" \
         "--targets ${targets[*]}\`"
    echo
    echo "| target | executions | time | executions a second | corpus | findings |"
    echo "|---|---:|---:|---:|---:|---|"
} >>"$report"

found=0
for name in "${targets[@]}"; do
    corpus="$scale/corpus/$name"
    artifacts="$scale/artifacts/$name"
    log="$scale/logs/$name.log"
    mkdir -p "$corpus" "$artifacts"
    fuzz_options "$name" "$artifacts/"
    marker="$scale/logs/$name.started"
    touch "$marker"
    echo "== $name: ${runs:+$runs executions }${seconds:+${seconds}s }in $jobs processes"
    started="$(date +%s.%N)"
    status=0
    "$fuzz_build/fuzz/${name}_fuzzer" "${fuzz_options_out[@]}" "${limits[@]}" -fork="$jobs" \
        -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
        "$corpus" "$fuzz_top/fuzz/corpus/$name" >"$log" 2>&1 || status=$?
    ended="$(date +%s.%N)"

    # The executions: the count on the last status line of fork mode ("#N: cov: ...").
    executed="$(grep -oE '^#[0-9]+:' "$log" | tail -1 | tr -dc '0-9')"
    executed="${executed:-0}"
    elapsed="$(awk -v a="$started" -v b="$ended" 'BEGIN { printf "%.1f", b - a }')"
    rate="$(awk -v n="$executed" -v t="$elapsed" 'BEGIN { printf "%.0f", n / t }')"
    units="$(find "$corpus" -type f | wc -l)"
    kilobytes="$(du -sk "$corpus" | cut -f1)"
    new_artifacts="$(find "$artifacts" -type f -newer "$marker" -printf '%f ')"
    if [ "$status" -ne 0 ]; then
        findings="FAILED (libFuzzer status $status, see $log)"
        found=1
    elif [ -n "$new_artifacts" ]; then
        findings="$(echo "$new_artifacts" | wc -w): ${new_artifacts% } in $artifacts"
        found=1
    else
        findings="none"
    fi
    # Fork mode's own tally of what its processes met.
    tally="$(grep -oE 'oom/timeout/crash: [0-9]+/[0-9]+/[0-9]+' "$log" | tail -1 || true)"
    printf '| %s | %s | %.0f s | %s | %s inputs, %s KB | %s |\n' "$name" "$executed" "$elapsed" \
           "$rate" "$units" "$kilobytes" "$findings" >>"$report"
    echo "   $executed executions in ${elapsed%.*} s ($rate a second), corpus $units inputs," \
         "findings: $findings${tally:+ ($tally)}"
done
echo
echo "(added to $report)"
exit "$found"
