#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in their own build directory and runs each for a
# bounded time, starting from its committed seed corpus (which is replayed first, so every crash
# ever found and kept there is re-checked). Fails if any target finds a crash, a hang or a broken
# property; the input that did it is left in the build directory's artifacts/. The targets run
# side by side. The short runs of the test command; fuzz/run_at_scale.sh makes the long ones.
#
#   fuzz/run_fuzzers.sh [target ...]        all targets when none is named
#   FUZZ_SECONDS=60                         time per target (libFuzzer's -max_total_time)
#   DISHAIM_FUZZ_BUILD_DIR=build/fuzzers    where to build
#   DISHAIM_ROBUSTNESS_LOG=FILE             append one row per target for the robustness table
set -euo pipefail
# shellcheck source=fuzz/fuzz_targets.sh
source "$(dirname "${BASH_SOURCE[0]}")/fuzz_targets.sh"
seconds="${FUZZ_SECONDS:-60}"
build="$fuzz_build"
fuzz_build_targets

targets=("$@")
[ "${#targets[@]}" -gt 0 ] || targets=("${fuzz_all_targets[@]}")

# The targets run side by side, one process each, and are reported in order when all are done.
run_target() {
    local name="$1" binary="$build/fuzz/${1}_fuzzer" seeds="$fuzz_top/fuzz/corpus/$1"
    local work="$build/corpus/$1"
    mkdir -p "$work" "$build/artifacts"
    fuzz_options "$name" "$build/artifacts/$name-"
    "$binary" "${fuzz_options_out[@]}" -max_total_time="$seconds" -print_final_stats=1 \
              "$work" "$seeds" >"$build/$name.log" 2>&1
}

echo "== fuzzing ${targets[*]} for ${seconds}s each, side by side"
declare -A pids=()
for name in "${targets[@]}"; do
    run_target "$name" &
    pids[$name]=$!
done

failed=0
for name in "${targets[@]}"; do
    log="$build/$name.log"
    if wait "${pids[$name]}"; then
        result="no failure"
    else
        result="FAILED"
        failed=1
        grep -v '^#' "$log" | tail -40
    fi
    runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || true)"
    echo "   $name: ${runs:-?} inputs, $result"
    if [ -n "${DISHAIM_ROBUSTNESS_LOG:-}" ]; then
        printf '%s\t%s\t%s\n' "${fuzz_described[$name]}, ${seconds} s" "${runs:-?} inputs" \
               "$result" >>"$DISHAIM_ROBUSTNESS_LOG"
    fi
done
exit "$failed"
