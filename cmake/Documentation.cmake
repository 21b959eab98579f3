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

# The release date, for the manual page and the metainfo: the newest entry's, as YYYY-MM-DD.
file(STRINGS ${DISHAIM_PACKAGING_SOURCE}/changelog DISHAIM_CHANGELOG_SIGNATURES REGEX "^ -- ")
list(GET DISHAIM_CHANGELOG_SIGNATURES 0 DISHAIM_CHANGELOG_SIGNATURE)
set(DISHAIM_CHANGELOG_DATE ", ([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
if(NOT DISHAIM_CHANGELOG_SIGNATURE MATCHES "${DISHAIM_CHANGELOG_DATE}")
    message(FATAL_ERROR "packaging/changelog: no date in ${DISHAIM_CHANGELOG_SIGNATURE}")
endif()
set(DISHAIM_RELEASE_DAY ${CMAKE_MATCH_1})
set(DISHAIM_RELEASE_YEAR ${CMAKE_MATCH_3})
set(DISHAIM_MONTH_NAMES Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND DISHAIM_MONTH_NAMES ${CMAKE_MATCH_2} DISHAIM_RELEASE_MONTH)
math(EXPR DISHAIM_RELEASE_MONTH "${DISHAIM_RELEASE_MONTH} + 1")
if(DISHAIM_RELEASE_MONTH LESS 10)
    string(PREPEND DISHAIM_RELEASE_MONTH 0)
endif()
if(DISHAIM_RELEASE_DAY LESS 10)
    string(PREPEND DISHAIM_RELEASE_DAY 0)
endif()
set(DISHAIM_RELEASE_DATE "${DISHAIM_RELEASE_YEAR}-${DISHAIM_RELEASE_MONTH}-${DISHAIM_RELEASE_DAY}")

configure_file(${DISHAIM_PACKAGING_SOURCE}/dishaim.1.in ${DISHAIM_PACKAGING_BUILD}/dishaim.1 @ONLY)
add_custom_command(OUTPUT ${DISHAIM_PACKAGING_BUILD}/dishaim.1.gz
    COMMAND ${DISHAIM_GZIP} -9 -n -f -k ${DISHAIM_PACKAGING_BUILD}/dishaim.1
    DEPENDS ${DISHAIM_PACKAGING_BUILD}/dishaim.1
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
