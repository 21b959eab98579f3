#include "platform/dumps/screen_dumps.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <iostream>
#include <vector>

#include "console/screen_render.h"
#include "console/screen_text.h"
#include "platform/files/whole_file_writer.h"

namespace dishaim {

namespace {

extern "C" void appendToString(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))
        ->append(reinterpret_cast<const char*>(data), length);
}

extern "C" void flushNothing(png_structp) {}

// libpng's writing of the image into `encoded`, a row at a time through `row`; false when libpng
// gives up, whose errors jump back to here (so nothing here has a destructor to skip).
bool encodeInto(png_structp png, png_infop info, std::string& encoded, std::vector<png_byte>& row,
                const std::uint32_t* rgb, int width, int height) {
    if (setjmp(png_jmpbuf(png)) != 0) return false;
    png_set_write_fn(png, &encoded, appendToString, flushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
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
    return true;
}

// The PNG file of an RGB image, made in memory; nothing when libpng fails.
std::optional<std::string> encodeRgbPng(const std::uint32_t* rgb, int width, int height) {
    std::string encoded;
    std::vector<png_byte> row(static_cast<std::size_t>(width) * 3);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    const bool ok = png != nullptr && info != nullptr &&
                    encodeInto(png, info, encoded, row, rgb, width, height);
    png_destroy_write_struct(&png, &info);
    if (!ok) return std::nullopt;
    return encoded;
}

std::optional<std::string> writePng(const std::string& path, const std::uint32_t* rgb, int width,
                                    int height) {
    const std::optional<std::string> encoded = encodeRgbPng(rgb, width, height);
    if (!encoded) return "cannot write " + path + ": the PNG could not be made";
    return writeWholeFile(path, *encoded);
}

}  // namespace

std::optional<std::string> writeTextDump(const ConsoleState& state, const std::string& path) {
    return writeWholeFile(path, screenText(state));
}

bool writeRgbPng(const std::string& path, const std::uint32_t* rgb, int width, int height) {
    const std::optional<std::string> problem = writePng(path, rgb, width, height);
    if (problem) std::cerr << "dishaim: " << *problem << "\n";
    return !problem;
}

std::optional<std::string> writePngDump(const ConsoleState& state, const std::string& path) {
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
    return writePng(path, doubled.data(), kScreenWidthPx, 2 * kScreenHeightPx);
}

}  // namespace dishaim
