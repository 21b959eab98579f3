# The 8x8 glyphs come from the display system's font, rasterised once at build time into a table
# the core compiles in (the target dishaim_glyph_table makes it). The generator runs on the build
# machine, so a cross build (the web page) takes the table a host build made.
set(DISHAIM_GLYPH_TABLE_SOURCE "" CACHE FILEPATH
    "A glyph table made by a host build (its generated/glyph_table.cpp); needed by cross builds")
if(CMAKE_CROSSCOMPILING)
    if(NOT EXISTS "${DISHAIM_GLYPH_TABLE_SOURCE}")
        message(FATAL_ERROR "A cross build takes the glyph table of a host build: "
                "DISHAIM_GLYPH_TABLE_SOURCE is '${DISHAIM_GLYPH_TABLE_SOURCE}'. Build one first "
                "(cmake --preset release && cmake --build --preset release --target "
                "dishaim_glyph_table) or let web/build.sh do it.")
    endif()
elseif(NOT DISHAIM_GLYPH_TABLE_SOURCE)
    find_package(Freetype REQUIRED)
    add_executable(glyph_table_generator tools/glyph_table_generator.cpp
                                         src/console/code_page_437.cpp)
    target_include_directories(glyph_table_generator PRIVATE src)
    target_link_libraries(glyph_table_generator PRIVATE dishaim_flags Freetype::Freetype)
    set(DISHAIM_GLYPH_TABLE_SOURCE ${PROJECT_BINARY_DIR}/generated/glyph_table.cpp)
    add_custom_command(OUTPUT ${DISHAIM_GLYPH_TABLE_SOURCE}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/generated
        COMMAND glyph_table_generator ${DISHAIM_GLYPH_FONT} ${DISHAIM_GLYPH_TABLE_SOURCE}
        DEPENDS glyph_table_generator ${DISHAIM_GLYPH_FONT}
        COMMENT "Rasterising the code page 437 glyphs"
        VERBATIM)
endif()
add_custom_target(dishaim_glyph_table DEPENDS ${DISHAIM_GLYPH_TABLE_SOURCE})
