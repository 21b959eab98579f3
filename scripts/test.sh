#!/usr/bin/env bash
# Installs what the tests need, builds with warnings as errors and runs every test: the module
# graph, the unit and whole-program tests (also under AddressSanitizer and
# UndefinedBehaviorSanitizer), the Debian package and the install, the window under Xvfb, the
# terminal in tmux, the page in headless Chromium, two builds in two folders compared, the
# robustness checks and the fuzz targets, and bench/run --check.
# It only checks: what it writes goes into build/ (the robustness table into
# build/ci/reports/robustness.md), never into the files git tracks.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$top"
[ "${DISHAIM_SKIP_INSTALL:-0}" = 1 ] || scripts/install-deps.sh
jobs="$(nproc)"
# What git sees of the checkout, to tell at the end that the run changed none of it.
checkout_state() {
    git status --porcelain --untracked-files=all 2>/dev/null
    git diff --no-ext-diff HEAD 2>/dev/null
}
state_before="$(checkout_state | sha256sum)"

echo "== formatting"
scripts/check-format.sh

echo "== the module graph: includes run one way"
python3 scripts/check-module-graph.py

echo "== build and unit tests (warnings are errors)"
cmake --preset ci >/dev/null
cmake --build --preset ci -j"$jobs"
# The robustness tests of this tree run once, in the robustness step below, which keeps their log.
ctest --preset ci -j"$jobs" -E '^(DamagedPictures|HostileTyping|LongRun|KeyStorm)[.]'

echo "== the committed pictures come out of the generator byte for byte"
tools/picture_generator/fetch_map_data.sh >/dev/null
node tools/picture_generator/topo_to_lines.mjs tools/mapdata build/ci/map_lines.txt
DISHAIM_MAP_LINES="$top/build/ci/map_lines.txt" \
    build/ci/tests/dishaim_tests --gtest_filter='PicturesReproducible*'

echo "== the committed pointing tables come out of their generator byte for byte"
rm -rf build/ci/pointing_regenerated
DISHAIM_POINTING_DATA="$top/build/ci/pointing_data" \
    DISHAIM_STATION_TABLES="$top/build/ci/station_tables" \
    tools/pointing_data/regenerate.sh build/ci/pointing_regenerated
for table in src/pointing/wmm2025_coefficients.cpp src/pointing/region_names.cpp \
             src/pointing/letter_folding.cpp assets/us_zip_places.txt assets/world_places.txt \
             assets/us_zip_places.LICENSE.txt assets/world_places.LICENSE.txt; do
    cmp "$table" "build/ci/pointing_regenerated/$table"
done
echo "== every committed ZIP code position is confirmed within 25 km or listed with its reason"
zip_check=(build/ci/tests/zip_position_check assets/us_zip_places.txt
           build/ci/pointing_data/sources build/ci/pointing_data/zip_position_report.tsv)
"${zip_check[@]}"
"${zip_check[@]}" --must-catch-shift 30

echo "== the Debian package and cmake --install, and the program run from them"
tests/package/run_package_test.sh "$top/build/ci"

echo "== the same under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake --preset asan >/dev/null
cmake --build --preset asan -j"$jobs"
ctest --preset asan -j"$jobs"

# The reproducibility check's second build runs beside the tests that mostly wait.
tests/reproducible/run_reproducible_test.sh --second-build >build/second-build.log 2>&1 &
second_build=$!
for script in tests/window/run_window_test.sh tests/terminal/run_tmux_test.sh \
              tests/browser/run_browser_test.sh; do
    echo "== $script"
    bash "$script" "$top/build/ci/dishaim"
done
echo "== two builds of the source in two folders give the same page modules and package"
wait "$second_build" || { cat build/second-build.log; exit 1; }
cat build/second-build.log
tests/reproducible/run_reproducible_test.sh --compare "$top/build/browser-test-page"
echo "== robustness: damaged pictures, hostile typing, a long run, the headless ends, the fuzzers"
tests/robustness/write_robustness_table.sh "$top/build/ci/tests/dishaim_tests" \
    "$top/build/ci/reports/robustness.md"

echo "== bench/run --check: the budgets that take seconds, each beside its floor, and the counts"
bench/run --check

if [ "$(checkout_state | sha256sum)" != "$state_before" ]; then
    echo "scripts/test.sh: the run changed files of the checkout (git status):" >&2
    git status --short >&2
    exit 1
fi
echo "all tests passed"
