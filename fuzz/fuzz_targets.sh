# What the fuzz scripts share, sourced by fuzz/run_fuzzers.sh and fuzz/run_at_scale.sh: the
# targets, what each is given and how it reads in a table, and the build of the fuzz tree.
#
#   DISHAIM_FUZZ_BUILD_DIR=build/fuzzers    where to build (in the source tree's build/ by default)

fuzz_top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
fuzz_build="${DISHAIM_FUZZ_BUILD_DIR:-$fuzz_top/build/fuzzers}"

fuzz_all_targets=(line_conversion line_editor image_loader whole_program)

# The longest input each target is given.
declare -A fuzz_max_len=([line_conversion]=512 [line_editor]=4096 [image_loader]=20000
                         [whole_program]=1024)
declare -A fuzz_described=(
    [line_conversion]="Typed lines converted to a number and to a text (fuzzed)"
    [line_editor]="Key sequences typed into the line editor (fuzzed)"
    [image_loader]="Screen image files loaded both ways, with failing opens and reads (fuzzed)"
    [whole_program]="Key scripts for the whole program with the real pictures (fuzzed)")

# Configures and builds the fuzz targets with clang, with the address and undefined-behaviour
# sanitizers (DISHAIM_SANITIZE; fuzz/CMakeLists.txt adds the coverage).
fuzz_build_targets() {
    cmake -S "$fuzz_top" -B "$fuzz_build" -DCMAKE_CXX_COMPILER=clang++ \
          -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDISHAIM_FUZZ=ON -DDISHAIM_SANITIZE=ON \
          -DDISHAIM_TESTS=OFF -DDISHAIM_WINDOW=OFF -DDISHAIM_TERMINAL=OFF -DDISHAIM_AIM=OFF \
          >/dev/null
    cmake --build "$fuzz_build" --target dishaim_fuzzers -j"$(nproc)" >/dev/null
}

# The libFuzzer options every run of target $1 takes, whatever its length; artifacts (the inputs
# of crashes, hangs and broken properties) are written under the prefix $2.
fuzz_options() {
    local name="$1" artifacts="$2"
    fuzz_options_out=(-timeout=20 -rss_limit_mb=2048 -max_len="${fuzz_max_len[$name]}"
                      -artifact_prefix="$artifacts")
    [ -f "$fuzz_top/fuzz/$name.dict" ] && fuzz_options_out+=(-dict="$fuzz_top/fuzz/$name.dict")
    return 0
}
