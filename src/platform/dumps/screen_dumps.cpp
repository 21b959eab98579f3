#include "platform/dumps/screen_dumps.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <vector>

#include "console/screen_render.h"
#include "console/screen_text.h"

namespace dishaim {

bool writeTextDump(const ConsoleState& state, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    out << screenText(state);
    if (!out) std::cerr << "dishaim: cannot write " << path << "\n";
    return static_cast<bool>(out);
}

bool writeRgbPng(const std::string& path, const std::uint32_t* rgb, int width, int height) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        std::cerr << "dishaim: cannot write " << path << "\n";
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    std::vector<png_byte> row(static_cast<std::size_t>(width) * 3);
    bool ok = png != nullptr && info != nullptr;
    if (ok && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height),
                     8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const std::uint32_t pixel = rgb[static_cast<std::size_t>(y) * width + x];
                row[3 * x] = static_cast<png_byte>(pixel >> 16);
                row[3 * x + 1] = static_cast<png_byte>(pixel >> 8);
                row[3 * x + 2] = static_cast<png_byte>(pixel);
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
    } else {
        ok = false;
    }
    png_destroy_write_struct(&png, &info);
    ok = (std::fclose(file) == 0) && ok;
    if (!ok) std::cerr << "dishaim: cannot write " << path << "\n";
    return ok;
}

bool writePngDump(const ConsoleState& state, const std::string& path) {
    std::vector<std::uint32_t> screen(kRenderPixels);
    renderScreen(state, true, screen);
    // Every pixel row twice: 640x400 looks like the 4:3 screen.
    std::vector<std::uint32_t> doubled(static_cast<std::size_t>(kRenderPixels) * 2);
    for (int y = 0; y < kScreenHeightPx; ++y) {
        for (int copy = 0; copy < 2; ++copy) {
            std::copy_n(&screen[static_cast<std::size_t>(y) * kScreenWidthPx], kScreenWidthPx,
                        &doubled[static_cast<std::size_t>(2 * y + copy) * kScreenWidthPx]);
        }
    }
    return writeRgbPng(path, doubled.data(), kScreenWidthPx, 2 * kScreenHeightPx);
}

}  // namespace dishaim
