#!/usr/bin/env bash
# Builds the web page into build-web/ (or the folder given): index.html, which carries the program
# (dishaim.wasm with its loader and the page's scripts, dishaim.js and start.js, and the title
# picture), today's figures (figures.js, figures.wasm) with the station tables
# us_zip_places.txt and world_places.txt, the other five pictures, the web app manifest with the
# program's icons (the desktop entry's, in 192 and 512 pixels, and 32 for the favicon) and the
# service worker that keeps them for offline use, stamped with this build's version; a brotli and
# a gzip copy beside each file that compresses, for web/serve.mjs to send; and writes the files'
# sizes to sizes.md there.
#
#   web/build.sh [OUT_DIR]
#
# Needs Debian's emscripten (offline: its system libraries ship with it), cmake, node, and for the
# glyph table and the icons a host build (libfreetype-dev, fonts-pc, libpng-dev), which it makes
# first in OUT_DIR/tree-host with the release preset; then it configures the web preset in
# OUT_DIR/tree-wasm with that glyph table and builds it. Set DISHAIM_GLYPH_TABLE_SOURCE to a host
# build's generated/glyph_table.cpp to reuse that build: its dishaim_make_icon makes the icons
# (built there first if it is missing).
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$(mkdir -p "${1:-$top/build-web}" && cd "${1:-$top/build-web}" && pwd)"
jobs="$(nproc)"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
cd "$top"

glyphs="${DISHAIM_GLYPH_TABLE_SOURCE:-}"
if [ -z "$glyphs" ]; then
    host="$out/tree-host"
    echo "web/build.sh: the glyph table and the icons from a host build in $host"
    cmake --preset release -B "$host" -DDISHAIM_TESTS=OFF -DDISHAIM_WINDOW=OFF \
          -DDISHAIM_TERMINAL=OFF -DDISHAIM_AIM=OFF >/dev/null
    cmake --build "$host" -j"$jobs" --target dishaim_glyph_table dishaim_make_icon >/dev/null
    glyphs="$host/generated/glyph_table.cpp"
else
    host="$(cd "$(dirname "$glyphs")/.." && pwd)"
    [ -x "$host/dishaim_make_icon" ] ||
        cmake --build "$host" -j"$jobs" --target dishaim_make_icon >/dev/null
fi

echo "web/build.sh: compiling the page with emscripten (the web preset) in $out/tree-wasm"
# A tree configured from another source is made anew: CMake refuses to reconfigure it.
cache="$out/tree-wasm/CMakeCache.txt"
if [ -f "$cache" ] && ! grep -qxF "CMAKE_HOME_DIRECTORY:INTERNAL=$top" "$cache"; then
    rm -rf "$out/tree-wasm"
fi
if ! cmake --preset web -B "$out/tree-wasm" -DDISHAIM_GLYPH_TABLE_SOURCE="$glyphs" \
        -DDISHAIM_PAGE_DIR="$out" >"$out/configure.log" 2>&1; then
    cat "$out/configure.log" >&2
    exit 1
fi
cmake --build "$out/tree-wasm" -j"$jobs"

# The icons: the same picture as the desktop entry's.
icon_sizes=(32 192 512)
"$host/dishaim_make_icon" "$top/assets" "$out/tree-icons" "${icon_sizes[@]}"
icons=()
for size in "${icon_sizes[@]}"; do
    cp "$out/tree-icons/${size}x${size}/apps/dishaim.png" "$out/icon-$size.png"
    icons+=("icon-$size.png")
done

# Every file of the page, for the service worker to keep; its version is their hash. The pictures
# are those the page fetches, which the build put beside it.
pictures=()
for picture in "$out"/*.OVL; do pictures+=("$(basename "$picture")"); done
page_files=(index.html figures.js figures.wasm manifest.webmanifest "${icons[@]}" "${pictures[@]}")
version="$(node "$top/web/write_service_worker.mjs" "$out" "${page_files[@]}")"

# What travels: the smallest copy the browser takes of each file that compresses.
sizes="$out/sizes.md"
{
    echo "| file | bytes | gzip -9 | brotli |"
    echo "|---|---:|---:|---:|"
    node "$top/web/compress.mjs" "$out" "${page_files[@]}" sw.js \
        us_zip_places.txt world_places.txt |
        while read -r file bytes gzip brotli; do
            echo "| \`$file\` | $bytes | $gzip | $brotli |"
        done
} >"$sizes"
echo "web/build.sh: the page (version $version) is in $out;" \
    "serve it with: node web/serve.mjs $out 8000"
cat "$sizes"
