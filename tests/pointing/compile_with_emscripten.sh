#!/usr/bin/env bash
# Compiles every source of src/pointing with emscripten, as the page's build does (C++20, no
# contraction, no fast math, the same warnings, as errors): the module has nothing host-only in it.
# Usage: tests/pointing/compile_with_emscripten.sh EMXX OUT_DIR
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
emxx="${1:?usage: $0 EMXX OUT_DIR}"
out="${2:?usage: $0 EMXX OUT_DIR}"
mkdir -p "$out"
count=0
for source in "$top"/src/pointing/*.cpp; do
    "$emxx" -std=c++20 -ffp-contract=off -fno-fast-math -fexceptions -Wall -Wextra -Wpedantic \
        -Wshadow -Wconversion -Wno-sign-conversion -Wdouble-promotion -Werror -I"$top/src" \
        -c "$source" -o "$out/$(basename "$source" .cpp).o"
    count=$((count + 1))
done
echo "compiled $count sources of src/pointing with emscripten"
