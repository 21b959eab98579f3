# The flags every target of the project is compiled and linked with, in one place: the INTERFACE
# target dishaim_flags, which the core links PUBLIC, so the pointing module, every front-end, the
# tools, the tests, the benchmarks and the fuzz targets get them too. The native, the web and the
# fuzz builds differ only in what is said here for their compiler and their options; the fuzz
# targets add their own coverage instrumentation (fuzz/CMakeLists.txt).
add_library(dishaim_flags INTERFACE)

# Single precision with every operation rounded on its own: no contraction, no fast math.
target_compile_options(dishaim_flags INTERFACE -ffp-contract=off -fno-fast-math)

# Reproducible: what the compiler writes of a path (file names, the debug information's source
# and build folders) is relative to the source or the build tree, so the same source gives the
# same binary in any folder. The build tree's mapping comes last, as it often lies inside the
# source tree and the last one that matches is the one taken.
target_compile_options(dishaim_flags INTERFACE -ffile-prefix-map=${PROJECT_SOURCE_DIR}=.
                       -ffile-prefix-map=${PROJECT_BINARY_DIR}=build)

target_compile_options(dishaim_flags INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                       -Wno-sign-conversion -Wdouble-promotion -Wno-missing-field-initializers)
# GCC 12 reports false overlaps and bounds inside std::string and std::vector at -O2 (its bugs
# 105329 and 107852).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(dishaim_flags INTERFACE -Wno-restrict -Wno-array-bounds
                           -Wno-stringop-overflow -Wno-stringop-overread)
endif()

if(EMSCRIPTEN)
    # The program's failures are exceptions, so they stay on, as WebAssembly's own. The library
    # that comes with the compiler has the coroutines only in <experimental/coroutine>, which it
    # calls deprecated, and lacks a few C++20 parts the core uses (library_gaps.h makes them).
    target_compile_options(dishaim_flags INTERFACE -fwasm-exceptions
        -Wno-deprecated-experimental-coroutine
        "SHELL:-include ${PROJECT_SOURCE_DIR}/src/platform/web/compat/library_gaps.h")
    target_link_options(dishaim_flags INTERFACE -fwasm-exceptions)
    # Copies and fills as WebAssembly's own bulk memory instructions (every browser with its
    # exceptions has them): the program's start copies and clears screens of kilobytes, which a
    # loop of WebAssembly code does slowly while the browser runs it unoptimised, at first.
    target_compile_options(dishaim_flags INTERFACE -mbulk-memory)
    target_link_options(dishaim_flags INTERFACE -mbulk-memory)
    # Smallest code, optimised across the whole program at link time: the page's first picture
    # waits for the module to arrive.
    target_compile_options(dishaim_flags INTERFACE -Oz -flto)
    target_link_options(dishaim_flags INTERFACE -Oz -flto)
endif()

if(DISHAIM_WERROR)
    target_compile_options(dishaim_flags INTERFACE -Werror)
endif()

if(DISHAIM_SANITIZE)
    if(EMSCRIPTEN)
        message(FATAL_ERROR "DISHAIM_SANITIZE is for native builds (the asan preset)")
    endif()
    target_compile_options(dishaim_flags INTERFACE -fsanitize=address,undefined
                           -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_link_options(dishaim_flags INTERFACE -fsanitize=address,undefined
                        -fno-sanitize-recover=all)
endif()
