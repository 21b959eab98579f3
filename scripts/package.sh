#!/usr/bin/env bash
# Builds the Debian package build/package/dishaim_<version>_<arch>.deb: a release build of the
# dishaim target with Debian's hardening flags, installed to /usr by CPack.
# Usage: scripts/package.sh   (prints the package's path last)
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$top/build/package"
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
echo "== configuring $build (release, installed to /usr)" >&2
# Only the dishaim target is built: an install needs nothing else, and CPack installs without
# building everything first.
cmake --preset release -S "$top" -B "$build" -DCMAKE_INSTALL_PREFIX=/usr \
    -DDISHAIM_TESTS=OFF -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON \
    -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" \
    -DCMAKE_MODULE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
echo "== building the dishaim target" >&2
cmake --build "$build" -j"$(nproc)" --target dishaim >/dev/null
echo "== making the package" >&2
(cd "$build" && cpack -G DEB >/dev/null)
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
echo "$build/dishaim_${version}_$(dpkg --print-architecture).deb"
