# The manual page and the documents a Debian package carries in share/doc/dishaim (the copyright
# and the changelog), made with the dishaim target so that an install after building that target
# alone has them. Compressed with -n, so the files carry no time stamp and come out the same on
# every build.
find_program(DISHAIM_GZIP gzip REQUIRED)
set(DISHAIM_PACKAGING_SOURCE ${PROJECT_SOURCE_DIR}/packaging)
set(DISHAIM_PACKAGING_BUILD ${CMAKE_CURRENT_BINARY_DIR}/packaging)

# The changelog's newest entry is the version being built: the package and its changelog agree.
file(STRINGS ${DISHAIM_PACKAGING_SOURCE}/changelog DISHAIM_CHANGELOG_TOP LIMIT_COUNT 1)
if(NOT DISHAIM_CHANGELOG_TOP MATCHES "^dishaim \\(${PROJECT_VERSION}\\) ")
    message(FATAL_ERROR "packaging/changelog: its newest entry is not version "
                        "${PROJECT_VERSION}: ${DISHAIM_CHANGELOG_TOP}")
endif()

configure_file(${DISHAIM_PACKAGING_SOURCE}/dishaim.1.in ${DISHAIM_PACKAGING_BUILD}/dishaim.1 @ONLY)
add_custom_command(OUTPUT ${DISHAIM_PACKAGING_BUILD}/dishaim.1.gz
    COMMAND ${DISHAIM_GZIP} -9 -n -f -k ${DISHAIM_PACKAGING_BUILD}/dishaim.1
    DEPENDS ${DISHAIM_PACKAGING_SOURCE}/dishaim.1.in
    VERBATIM)
add_custom_command(OUTPUT ${DISHAIM_PACKAGING_BUILD}/changelog.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${DISHAIM_PACKAGING_SOURCE}/changelog
            ${DISHAIM_PACKAGING_BUILD}/changelog
    COMMAND ${DISHAIM_GZIP} -9 -n -f ${DISHAIM_PACKAGING_BUILD}/changelog
    DEPENDS ${DISHAIM_PACKAGING_SOURCE}/changelog
    VERBATIM)
add_custom_target(dishaim_documents
    DEPENDS ${DISHAIM_PACKAGING_BUILD}/dishaim.1.gz ${DISHAIM_PACKAGING_BUILD}/changelog.gz)
add_dependencies(dishaim dishaim_documents)

install(FILES ${DISHAIM_PACKAGING_BUILD}/dishaim.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${DISHAIM_PACKAGING_SOURCE}/copyright ${DISHAIM_PACKAGING_BUILD}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
