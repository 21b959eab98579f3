#!/usr/bin/env bash
# Rebuilds the six pictures in assets/ from the public map data: fetch the data, turn it into
# polylines, build the generator, write the pictures (and PBM previews in the build folder).
# Usage: tools/picture_generator/regenerate.sh [BUILD_DIR]   (default: build/picture_generator)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${1:-$root/build/picture_generator}"
mkdir -p "$build"
"$root/tools/picture_generator/fetch_map_data.sh"
node "$root/tools/picture_generator/topo_to_lines.mjs" "$root/tools/mapdata" "$build/map_lines.txt"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target picture_generator -j"$(nproc)"
mkdir -p "$build/picture_previews"
"$build/picture_generator" --map-lines "$build/map_lines.txt" --out "$root/assets" \
    --preview "$build/picture_previews"
echo "pictures written to $root/assets; previews in $build/picture_previews"
echo "check them: DISHAIM_MAP_LINES=$build/map_lines.txt ctest -R Pictures"
