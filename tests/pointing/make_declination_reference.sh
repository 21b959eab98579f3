#!/usr/bin/env bash
# Fetches the independent evaluator of the magnetic model (the generator's own fetch, into
# DIR/node_modules) and writes its reference declinations to DIR/declination_reference.txt.
# Usage: tests/pointing/make_declination_reference.sh DIR
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
dir="${1:?usage: $0 DIR}"
"$here/../../tools/pointing_data/fetch_pointing_data.sh" "$dir"
node "$here/declination_reference.mjs" "$dir" "$dir/declination_reference.txt"
