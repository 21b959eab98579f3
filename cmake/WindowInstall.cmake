# What an install gives the window: the module the program loads, the desktop entry, its icons
# (made from the logo picture by dishaim_make_icon) and the AppStream metainfo.
install(TARGETS dishaim_window LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/dishaim)

set(DISHAIM_ICON_SIZES 16 32 48 64 128 256)
set(DISHAIM_ICON_DIR ${PROJECT_BINARY_DIR}/icons)
set(DISHAIM_ICONS "")
foreach(size IN LISTS DISHAIM_ICON_SIZES)
    list(APPEND DISHAIM_ICONS ${DISHAIM_ICON_DIR}/${size}x${size}/apps/dishaim.png)
endforeach()
add_custom_command(OUTPUT ${DISHAIM_ICONS}
    COMMAND dishaim_make_icon ${PROJECT_SOURCE_DIR}/assets ${DISHAIM_ICON_DIR} ${DISHAIM_ICON_SIZES}
    DEPENDS dishaim_make_icon ${PROJECT_SOURCE_DIR}/assets/VEKLOGO.OVL
    VERBATIM)
add_custom_target(dishaim_icons DEPENDS ${DISHAIM_ICONS})
add_dependencies(dishaim dishaim_icons)

# The entry names the program by its installed path, which is known only at install time.
install(CODE "
    set(DISHAIM_INSTALLED_BINDIR \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    configure_file(\"${PROJECT_SOURCE_DIR}/packaging/dishaim.desktop.in\"
                   \"${PROJECT_BINARY_DIR}/dishaim.desktop\" @ONLY)")
install(FILES ${PROJECT_BINARY_DIR}/dishaim.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${DISHAIM_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)

# The AppStream metainfo, named by the component's reverse-domain id.
set(DISHAIM_METAINFO example.dishaim.dishaim.metainfo.xml)
configure_file(packaging/${DISHAIM_METAINFO}.in ${PROJECT_BINARY_DIR}/packaging/${DISHAIM_METAINFO}
               @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/packaging/${DISHAIM_METAINFO}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
