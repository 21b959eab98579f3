// Rasterises the 256 code page 437 glyphs of an 8x8 display font into the core's glyph table.
//
// The font is drawn at 8 pixels per em: its cell is exactly 8x8, seven rows above the baseline
// and one below. Each glyph becomes eight row bytes, the leftmost pixel in the most significant
// bit. Usage: glyph_table_generator FONT.ttf OUT.cpp
#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "console/code_page_437.h"

namespace {

constexpr int kCellPx = 8;
constexpr int kRowsAboveBaseline = 7;

using GlyphRows = std::array<std::uint8_t, kCellPx>;

bool bitmapPixel(const FT_Bitmap& bitmap, int x, int y) {
    const unsigned char* row = bitmap.buffer + y * bitmap.pitch;
    if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) return (row[x / 8] >> (7 - x % 8)) & 1;
    return row[x] >= 128;
}

GlyphRows rasterise(FT_Face face, char32_t character) {
    GlyphRows rows = {};
    if (character == U' ' || FT_Get_Char_Index(face, character) == 0) return rows;
    if (FT_Load_Char(face, character, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME)) {
        return rows;
    }
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    for (int y = 0; y < static_cast<int>(bitmap.rows); ++y) {
        const int cellRow = kRowsAboveBaseline - slot->bitmap_top + y;
        if (cellRow < 0 || cellRow >= kCellPx) continue;
        for (int x = 0; x < static_cast<int>(bitmap.width); ++x) {
            const int cellColumn = slot->bitmap_left + x;
            if (cellColumn < 0 || cellColumn >= kCellPx || !bitmapPixel(bitmap, x, y)) continue;
            rows[cellRow] = static_cast<std::uint8_t>(rows[cellRow] | (0x80 >> cellColumn));
        }
    }
    return rows;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: glyph_table_generator FONT.ttf OUT.cpp\n";
        return 2;
    }
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) || FT_New_Face(library, argv[1], 0, &face) ||
        FT_Set_Pixel_Sizes(face, 0, kCellPx)) {
        std::cerr << "glyph_table_generator: cannot load the font " << argv[1] << "\n";
        return 1;
    }
    std::ofstream out(argv[2]);
    out << "// Generated at build time from the display font. Do not edit.\n"
           "#include \"console/glyphs.h\"\n\nnamespace dishaim {\n\nnamespace {\n\n"
           "constexpr std::array<Glyph, 256> kGlyphs = {{\n";
    for (int code = 0; code < 256; ++code) {
        const GlyphRows rows =
            rasterise(face, dishaim::codePage437ToUnicode(static_cast<std::uint8_t>(code)));
        out << "    {{";
        for (int row = 0; row < kCellPx; ++row) {
            char text[8];
            std::snprintf(text, sizeof text, "0x%02X", rows[row]);
            out << text << (row + 1 < kCellPx ? ", " : "");
        }
        out << "}},\n";
    }
    out << "}};\n\n}  // namespace\n\n"
           "const Glyph& glyphOf(std::uint8_t code) { return kGlyphs[code]; }\n\n"
           "}  // namespace dishaim\n";
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return out ? 0 : 1;
}
