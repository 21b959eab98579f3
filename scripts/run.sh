#!/usr/bin/env bash
# Installs what dishaim needs, builds it and runs it: in a window when there is a display,
# else in the terminal. Extra arguments go to dishaim (try --help). Says in a line each what it
# does, on standard error.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
say() { echo "run.sh: $*" >&2; }
say "checking the Debian packages it needs (scripts/debian-packages-run.txt)"
"$top/scripts/install-deps.sh" run
say "building build/release (the dishaim target)"
cmake --preset release -S "$top" -DDISHAIM_TESTS=OFF >/dev/null
cmake --build "$top/build/release" -j"$(nproc)" --target dishaim >/dev/null
say "starting build/release/dishaim $*"
exec "$top/build/release/dishaim" "$@"
