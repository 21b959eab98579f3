#!/usr/bin/env bash
# The page in a real browser: builds the web page with the glyph table of the given native build,
# then plays it in Debian's headless Chromium through Playwright and compares the canvas with the
# headless runner of that build: on a desktop (browser_test.mjs), on a phone with taps alone
# (phone_test.mjs), the first visit's requests and layout (first_visit_test.mjs), the aiming view
# with an emulated position and orientation (aim_test.mjs), and with no network after a first
# visit, and after a new build (offline_test.mjs). Each script says what it checks; every one
# runs, and any failure fails.
#
#   tests/browser/run_browser_test.sh [PATH/TO/dishaim]     (default build/ci/dishaim)
#
# Needs the Debian packages emscripten, chromium, nodejs and npm; playwright-core and axe-core come
# from npm as tests/browser/package-lock.json pins them (never a browser download).
# DISHAIM_SCREENSHOTS=DIR also saves the screenshots of the README there: web-page.png (the desktop
# page on the map), phone-portrait.png and phone-landscape.png, and phone-aim.png (the aiming
# view).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
top="$(cd "$here/../.." && pwd)"
dishaim="$(realpath "${1:-$top/build/ci/dishaim}")"
glyphs="$(dirname "$dishaim")/generated/glyph_table.cpp"
page="$top/build/browser-test-page"

for tool in em++ node npm; do
    command -v "$tool" >/dev/null || { echo "run_browser_test.sh: $tool is missing" >&2; exit 1; }
done
browser="$(command -v chromium || true)"
[ -n "$browser" ] || { echo "run_browser_test.sh: chromium is missing" >&2; exit 1; }
[ -x "$dishaim" ] || { echo "run_browser_test.sh: no dishaim at $dishaim" >&2; exit 1; }
[ -f "$glyphs" ] || { echo "run_browser_test.sh: no glyph table at $glyphs" >&2; exit 1; }

DISHAIM_GLYPH_TABLE_SOURCE="$glyphs" "$top/web/build.sh" "$page" >/dev/null

if [ ! -d "$here/node_modules/playwright-core" ] || [ ! -d "$here/node_modules/axe-core" ]; then
    (cd "$here" &&
        PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 timeout 300 npm ci --no-audit --no-fund >/dev/null)
fi

desktop_shot=()
phone_shots=()
if [ -n "${DISHAIM_SCREENSHOTS:-}" ]; then
    mkdir -p "$DISHAIM_SCREENSHOTS"
    desktop_shot=(--screenshot "$DISHAIM_SCREENSHOTS/web-page.png")
    phone_shots=(--screenshots "$DISHAIM_SCREENSHOTS")
fi
common=(--dishaim "$dishaim" --page "$page" --pictures "$top/assets" --chromium "$browser")
readout=(--glyphs "$glyphs" --code-page "$top/src/console/code_page_437.cpp")
# The scripts run side by side, each with its own server and browser, and report in order. Each
# run is bounded too, so nothing can hang CI; node stops the server and the browser.
logs="$(mktemp -d)"
trap 'rm -rf "$logs"' EXIT
pids=()
start() {
    timeout -k 10 300 node "$here/$1" "${@:2}" >"$logs/${#pids[@]}.log" 2>&1 &
    pids+=("$!")
}
start browser_test.mjs "${common[@]}" "${readout[@]}" "${desktop_shot[@]}"
start phone_test.mjs "${common[@]}" "${readout[@]}" "${phone_shots[@]}"
start first_visit_test.mjs --page "$page" --chromium "$browser"
start aim_test.mjs --dishaim "$dishaim" --page "$page" --chromium "$browser" "${phone_shots[@]}"
start offline_test.mjs "${common[@]}"
failed=0
for index in "${!pids[@]}"; do
    wait "${pids[$index]}" || failed=1
    cat "$logs/$index.log"
done
exit "$failed"
