#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in their own build directory and runs each for a
# bounded time, starting from its committed seed corpus (which is replayed first, so every crash
# ever found and kept there is re-checked). Fails if any target finds a crash, a hang or a broken
# property; the input that did it is left in the build directory's artifacts/.
#
#   fuzz/run_fuzzers.sh [target ...]        all targets when none is named
#   FUZZ_SECONDS=60                         time per target (libFuzzer's -max_total_time)
#   DISHAIM_FUZZ_BUILD_DIR=build/fuzzers    where to build
#   DISHAIM_ROBUSTNESS_LOG=FILE             append one row per target for the robustness table
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${FUZZ_SECONDS:-60}"
build="${DISHAIM_FUZZ_BUILD_DIR:-$top/build/fuzzers}"

# The project's own flags with the sanitizers on; fuzz/CMakeLists.txt adds the coverage.
cmake -S "$top" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DDISHAIM_FUZZ=ON -DDISHAIM_SANITIZE=ON -DDISHAIM_TESTS=OFF -DDISHAIM_WINDOW=OFF \
      -DDISHAIM_TERMINAL=OFF -DDISHAIM_AIM=OFF >/dev/null
cmake --build "$build" --target dishaim_fuzzers -j"$(nproc)" >/dev/null

# What each target is given, and how it reads in the robustness table.
declare -A max_len=([line_conversion]=512 [line_editor]=4096 [image_loader]=20000
                    [whole_program]=1024)
declare -A described=(
    [line_conversion]="Typed lines converted to a number and to a text (fuzzed)"
    [line_editor]="Key sequences typed into the line editor (fuzzed)"
    [image_loader]="Screen image files loaded both ways, with failing opens and reads (fuzzed)"
    [whole_program]="Key scripts for the whole program with the real pictures (fuzzed)")

targets=("$@")
[ "${#targets[@]}" -gt 0 ] || targets=(line_conversion line_editor image_loader whole_program)

failed=0
for name in "${targets[@]}"; do
    binary="$build/fuzz/${name}_fuzzer"
    seeds="$top/fuzz/corpus/$name"
    work="$build/corpus/$name"
    mkdir -p "$work" "$build/artifacts"
    options=(-max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048
             -max_len="${max_len[$name]}" -print_final_stats=1
             -artifact_prefix="$build/artifacts/$name-")
    [ -f "$top/fuzz/$name.dict" ] && options+=(-dict="$top/fuzz/$name.dict")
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
        printf '%s\t%s\t%s\n' "${described[$name]}, ${seconds} s" "${runs:-?} inputs" \
               "$result" >>"$DISHAIM_ROBUSTNESS_LOG"
    fi
done
exit "$failed"
