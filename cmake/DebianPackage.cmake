# The Debian package, made by `cpack` in a tree configured with CMAKE_INSTALL_PREFIX=/usr
# (scripts/package.sh): dishaim_<version>_<arch>.deb, a native package whose files are the
# install's, owned by root, the program stripped, its library dependencies found by
# dpkg-shlibdeps (and libpng's named).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dishaim)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "aim a satellite dish at a geostationary satellite")
# Lines under 80 columns, as Debian's tools show them on an 80x25 terminal.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "dishaim helps you aim a satellite dish. You place your earth station on a\n"
    "map of the United States with a cursor (with a five-fold blow-up view for\n"
    "fine placement), give the longitude of a geostationary satellite or look it\n"
    "up in the built-in satellite guide, and dishaim shows the azimuth and the\n"
    "elevation to turn the dish to.\n"
    "\n"
    "It reproduces a 1986 PC program exactly, on an 80x25 colour text screen and\n"
    "a 640x200 two-colour graphics screen, in a desktop window, in a text\n"
    "terminal or headless for scripts.")
set(CPACK_PACKAGE_CONTACT "dishaim maintainers <maintainers@dishaim.example>")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The program loads libpng only when it writes a PNG (src/platform/dumps/png_library.h), so
# dpkg-shlibdeps does not see it: the package names the Debian package that holds the library the
# build's <png.h> belongs to.
file(REAL_PATH "${PNG_LIBRARY_RELEASE}" DISHAIM_PNG_SHARED_OBJECT)
execute_process(COMMAND dpkg-query --search "${DISHAIM_PNG_SHARED_OBJECT}"
                OUTPUT_VARIABLE DISHAIM_PNG_OWNER OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
string(REGEX REPLACE ":.*" "" DISHAIM_PNG_PACKAGE "${DISHAIM_PNG_OWNER}")
if(DISHAIM_PNG_PACKAGE)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "${DISHAIM_PNG_PACKAGE}")
endif()
set(CPACK_STRIP_FILES ON)
# The install runs with the real prefix and a staging DESTDIR, so what it writes into files (the
# desktop entry's path to the program) is the installed path.
set(CPACK_SET_DESTDIR ON)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
include(CPack)
