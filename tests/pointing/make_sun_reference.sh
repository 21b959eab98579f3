#!/usr/bin/env bash
# Fetches the independent ephemeris (the npm package astronomy-engine, pinned by
# sun_reference/package-lock.json) into DIR/node_modules and writes its reference figures of the
# sun to DIR/sun_reference.txt.
# Usage: tests/pointing/make_sun_reference.sh DIR
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
dir="${1:?usage: $0 DIR}"
mkdir -p "$dir"
cp "$here/sun_reference/package.json" "$here/sun_reference/package-lock.json" "$dir/"
if [ ! -d "$dir/node_modules/astronomy-engine" ]; then
    (cd "$dir" && timeout 300 npm ci --no-audit --no-fund --prefer-offline >/dev/null)
fi
cd "$dir"
node "$here/sun_reference/sun_reference.mjs" "$dir/sun_reference.txt"
