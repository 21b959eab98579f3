/*
 * Writes a screen to disk as text or as a PNG; a failure found on the way puts a line on standard
 * error and comes back as false. A PNG dump renders the console state to 32-bit pixels, doubles
 * the rows and passes them to `writeRgbPng`. That function loads libpng at run time, owns the file
 * and the libpng structures, and leaves the encoding to a helper that libpng may leave by a long
 * jump.
 */
#include "platform/common/screen_dumps.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <vector>

#include "console/screen_render.h"
#include "console/screen_text.h"
#include "platform/common/png_library.h"

namespace dishaim {

bool writeTextDump(const ConsoleState& state, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    out << screenText(state);
    if (!out) std::cerr << "dishaim: cannot write " << path << "\n";
    return static_cast<bool>(out);
}

namespace {

// Writes the picture through libpng into `file`; false when libpng reports an error, which it does
// by a long jump back here. `row` holds one row of RGB bytes.
bool writeThroughLibrary(const PngLibrary& png, png_structp writer, png_infop info, std::FILE* file,
                         const std::uint32_t* rgb, int width, int height,
                         std::vector<png_byte>& row) {
    // What png_jmpbuf() does, through the loaded library.
    if (setjmp(*png.setLongjmpFn(writer, std::longjmp, sizeof(std::jmp_buf))) != 0) return false;
    png.initIo(writer, file);
    png.setIhdr(writer, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                PNG_FILTER_TYPE_DEFAULT);
    png.writeInfo(writer, info);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t pixel = rgb[static_cast<std::size_t>(y) * width + x];
            // A pixel is 0xRRGGBB: 0x12AB34 gives the bytes 0x12, 0xAB, 0x34.
            row[3 * x] = static_cast<png_byte>(pixel >> 16);
            row[3 * x + 1] = static_cast<png_byte>(pixel >> 8);
            row[3 * x + 2] = static_cast<png_byte>(pixel);
        }
        png.writeRow(writer, row.data());
    }
    png.writeEnd(writer, nullptr);
    return true;
}

}  // namespace

bool writeRgbPng(const std::string& path, const std::uint32_t* rgb, int width, int height) {
    PngLibrary png;
    std::string why;
    // Loaded before the file is opened, so a missing library leaves an existing file at `path` as
    // it was; "wb" would empty it.
    if (!loadPngLibrary(png, why)) {
        std::cerr << "dishaim: cannot write " << path << ": " << why << "\n";
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        std::cerr << "dishaim: cannot write " << path << "\n";
        return false;
    }
    png_structp writer = png.createWriteStruct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = writer ? png.createInfoStruct(writer) : nullptr;
    // Allocated here, outside the function libpng jumps back into, so the jump skips no destructor
    // and the row is freed on either outcome.
    std::vector<png_byte> row(static_cast<std::size_t>(width) * 3);
    bool ok = writer != nullptr && info != nullptr &&
              writeThroughLibrary(png, writer, info, file, rgb, width, height, row);
    // Runs after success and failure alike; libpng accepts pointers that are still null here.
    png.destroyWriteStruct(&writer, &info);
    // `fclose` stands first so that it runs even when `ok` is already false. It also flushes, so a
    // full disk may show only here.
    ok = (std::fclose(file) == 0) && ok;
    if (!ok) std::cerr << "dishaim: cannot write " << path << "\n";
    return ok;
}

bool writePngDump(const ConsoleState& state, const std::string& path) {
    std::vector<std::uint32_t> screen(kRenderPixels);
    // The dump shows blinking text in its on phase.
    renderScreen(state, true, screen);
    // Every pixel row twice: 640x400 looks like the 4:3 screen.
    std::vector<std::uint32_t> doubled(static_cast<std::size_t>(kRenderPixels) * 2);
    // Row y fills rows 2y and 2y + 1: row 199 goes to 398 and 399.
    for (int y = 0; y < kScreenHeightPx; ++y) {
        for (int copy = 0; copy < 2; ++copy) {
            std::copy_n(&screen[static_cast<std::size_t>(y) * kScreenWidthPx], kScreenWidthPx,
                        &doubled[static_cast<std::size_t>(2 * y + copy) * kScreenWidthPx]);
        }
    }
    return writeRgbPng(path, doubled.data(), kScreenWidthPx, 2 * kScreenHeightPx);
}

}  // namespace dishaim
