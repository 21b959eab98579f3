# The 8x8 glyphs come from the display system's font, rasterised once at build time into a table
# the core compiles in. A cross build (the web page) passes the table made by a host build.
set(DISHAIM_GLYPH_TABLE_SOURCE "" CACHE FILEPATH "A prebuilt glyph table source (cross builds)")
if(NOT DISHAIM_GLYPH_TABLE_SOURCE)
    find_package(Freetype REQUIRED)
    add_executable(glyph_table_generator tools/glyph_table_generator.cpp src/console/code_page_437.cpp)
    target_include_directories(glyph_table_generator PRIVATE src)
    target_link_libraries(glyph_table_generator PRIVATE Freetype::Freetype)
    set(DISHAIM_GLYPH_TABLE_SOURCE ${CMAKE_BINARY_DIR}/generated/glyph_table.cpp)
    add_custom_command(OUTPUT ${DISHAIM_GLYPH_TABLE_SOURCE}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
        COMMAND glyph_table_generator ${DISHAIM_GLYPH_FONT} ${DISHAIM_GLYPH_TABLE_SOURCE}
        DEPENDS glyph_table_generator ${DISHAIM_GLYPH_FONT}
        COMMENT "Rasterising the code page 437 glyphs"
        VERBATIM)
endif()
