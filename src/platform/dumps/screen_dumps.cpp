#include "platform/dumps/screen_dumps.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "console/screen_render.h"
#include "console/screen_text.h"
#include "platform/dumps/png_library.h"
#include "platform/files/standard_streams.h"
#include "platform/files/whole_file_writer.h"

namespace dishaim {

namespace {

// libpng's writing of the image into `file`, a row at a time through `row`; false when libpng
// gives up, whose errors jump back to here (so nothing here has a destructor to skip).
bool encodeInto(const PngLibrary& library, png_structp png, png_infop info, std::FILE* file,
                std::vector<png_byte>& row, const std::uint32_t* rgb, int width, int height) {
    // What png_jmpbuf() does, through the loaded library.
    if (setjmp(*library.setLongjmpFn(png, std::longjmp, sizeof(std::jmp_buf))) != 0) return false;
    library.initIo(png, file);
    library.setIhdr(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                    PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                    PNG_FILTER_TYPE_DEFAULT);
    library.writeInfo(png, info);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t pixel = rgb[static_cast<std::size_t>(y) * width + x];
            row[3 * x] = static_cast<png_byte>(pixel >> 16);
            row[3 * x + 1] = static_cast<png_byte>(pixel >> 8);
            row[3 * x + 2] = static_cast<png_byte>(pixel);
        }
        library.writeRow(png, row.data());
    }
    library.writeEnd(png, nullptr);
    return true;
}

// The PNG file of an RGB image, made in memory (a stream into a buffer that libpng writes as it
// writes a file); nothing when libpng cannot be loaded or fails, with why in `why`.
std::optional<std::string> encodeRgbPng(const std::uint32_t* rgb, int width, int height,
                                        std::string& why) {
    PngLibrary library;
    if (!loadPngLibrary(library, why)) return std::nullopt;
    char* buffer = nullptr;
    std::size_t bytes = 0;
    std::FILE* file = open_memstream(&buffer, &bytes);
    if (file == nullptr) {
        why = "the PNG could not be made";
        return std::nullopt;
    }
    std::vector<png_byte> row(static_cast<std::size_t>(width) * 3);
    png_structp png = library.createWriteStruct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? library.createInfoStruct(png) : nullptr;
    const bool ok = png != nullptr && info != nullptr &&
                    encodeInto(library, png, info, file, row, rgb, width, height);
    library.destroyWriteStruct(&png, &info);
    const bool closed = std::fclose(file) == 0;
    std::string encoded(buffer != nullptr ? buffer : "", buffer != nullptr ? bytes : 0);
    std::free(buffer);
    if (!ok || !closed) {
        why = "the PNG could not be made";
        return std::nullopt;
    }
    return encoded;
}

std::optional<std::string> writePng(const std::string& path, const std::uint32_t* rgb, int width,
                                    int height) {
    std::string why;
    const std::optional<std::string> encoded = encodeRgbPng(rgb, width, height, why);
    if (!encoded) return "cannot write " + path + ": " + why;
    return writeWholeFile(path, *encoded);
}

}  // namespace

std::optional<std::string> writeTextDump(const ConsoleState& state, const std::string& path) {
    return writeWholeFile(path, screenText(state));
}

bool writeRgbPng(const std::string& path, const std::uint32_t* rgb, int width, int height) {
    const std::optional<std::string> problem = writePng(path, rgb, width, height);
    if (problem) writeStandardError("dishaim: " + *problem + "\n");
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
