#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in their own build directory and runs each for a
# bounded time, starting from its committed seed corpus (which is replayed first, so every crash
# ever found and kept there is re-checked). Fails if any target finds a crash, a hang or a broken
# property; the input that did it is left in the build directory's artifacts/. The short runs of
# the test command; fuzz/run_at_scale.sh makes the long ones.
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

failed=0
for name in "${targets[@]}"; do
    binary="$build/fuzz/${name}_fuzzer"
    seeds="$fuzz_top/fuzz/corpus/$name"
    work="$build/corpus/$name"
    mkdir -p "$work" "$build/artifacts"
    fuzz_options "$name" "$build/artifacts/$name-"
    options=("${fuzz_options_out[@]}" -max_total_time="$seconds" -print_final_stats=1)
    echo "== fuzzing $name for ${seconds}s"
    log="$build/$name.log"
    if "$binary" "${options[@]}" "$work" "$seeds" >"$log" 2>&1; then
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
