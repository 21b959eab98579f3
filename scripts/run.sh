#!/usr/bin/env bash
# Installs what dishaim needs, builds it and runs it: in a window when there is a display,
# else in the terminal. Extra arguments go to dishaim (try --help).
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$top/scripts/install-deps.sh" run
cmake --preset release -S "$top" -DDISHAIM_TESTS=OFF >/dev/null
cmake --build "$top/build/release" -j"$(nproc)" --target dishaim >/dev/null
exec "$top/build/release/dishaim" "$@"
