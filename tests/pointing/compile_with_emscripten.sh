#!/usr/bin/env bash
# Compiles src/pointing with emscripten as the page's build does (the web preset, whose flags are
# the project's own), with warnings as errors: the module has nothing host-only in it. The web
# tree takes the glyph table of the native build it is run from.
# Usage: tests/pointing/compile_with_emscripten.sh OUT_DIR GLYPH_TABLE_SOURCE
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
out="${1:?usage: $0 OUT_DIR GLYPH_TABLE_SOURCE}"
glyphs="${2:?usage: $0 OUT_DIR GLYPH_TABLE_SOURCE}"
cd "$top"
cmake --preset web -B "$out" -DDISHAIM_PAGE=OFF -DDISHAIM_WERROR=ON \
      -DDISHAIM_GLYPH_TABLE_SOURCE="$glyphs" >"$out.configure.log" 2>&1 ||
    { cat "$out.configure.log" >&2; exit 1; }
cmake --build "$out" --target dishaim_pointing -j"$(nproc)"
count="$(find "$out" -path '*dishaim_pointing.dir*' -name '*.o' | wc -l)"
echo "compiled $count sources of src/pointing with emscripten"
[ "$count" = "$(ls src/pointing/*.cpp | wc -l)" ]
