#!/usr/bin/env bash
# Builds the web page into build-web/ (or the folder given): index.html, dishaim.js, dishaim.wasm
# and dishaim.data (the six pictures), and writes their sizes to build-web/sizes.md.
#
#   web/build.sh [OUT_DIR]
#
# Needs Debian's emscripten (offline: its system libraries ship with it), cmake, and for the glyph
# table a host build of the generator (libfreetype-dev, fonts-pc, libpng-dev). Set
# DISHAIM_GLYPH_TABLE_SOURCE to a host build's generated/glyph_table.cpp to reuse that one.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$(mkdir -p "${1:-$top/build-web}" && cd "${1:-$top/build-web}" && pwd)"
jobs="$(nproc)"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

glyphs="${DISHAIM_GLYPH_TABLE_SOURCE:-}"
if [ -z "$glyphs" ]; then
    echo "web/build.sh: rasterising the glyph table with a host build in $out/tree-host"
    cmake -S "$top" -B "$out/tree-host" -DCMAKE_BUILD_TYPE=Release -DDISHAIM_TESTS=OFF \
          -DDISHAIM_SDL=OFF >/dev/null
    cmake --build "$out/tree-host" -j"$jobs" --target dishaim_core >/dev/null
    glyphs="$out/tree-host/generated/glyph_table.cpp"
fi

echo "web/build.sh: compiling the page with emscripten in $out/tree-wasm"
if ! emcmake cmake -S "$top/src/platform/web" -B "$out/tree-wasm" -DCMAKE_BUILD_TYPE=MinSizeRel \
        -DDISHAIM_GLYPH_TABLE_SOURCE="$glyphs" -DDISHAIM_WEB_OUTPUT_DIR="$out" \
        >"$out/configure.log" 2>&1; then
    cat "$out/configure.log" >&2
    exit 1
fi
cmake --build "$out/tree-wasm" -j"$jobs"

sizes="$out/sizes.md"
{
    echo "| file | bytes | gzip -9 bytes |"
    echo "|---|---:|---:|"
    for file in dishaim.wasm dishaim.js dishaim.data index.html; do
        [ -f "$out/$file" ] || continue
        echo "| \`$file\` | $(stat -c %s "$out/$file") | $(gzip -9 -c "$out/$file" | wc -c) |"
    done
} >"$sizes"
echo "web/build.sh: the page is in $out; serve it with: node web/serve.mjs $out 8000"
cat "$sizes"
