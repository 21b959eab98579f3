// Makes the program's icons from the logo picture at build time, for the desktop entry and for
// the web page: for each size N, the 640x200 screen shown at 4:3, brought down to N x 3N/4 by
// averaging (grey edges rather than jagged ones) and centred on a black N x N square, written to
// OUT_DIR/NxN/apps/dishaim.png (the icon theme's layout).
//
// usage: dishaim_make_icon PICTURES_DIR OUT_DIR SIZE...
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/errors.h"
#include "console/image_files.h"
#include "console/screen_render.h"
#include "console/text_output.h"
#include "platform/dumps/screen_dumps.h"
#include "platform/pictures/directory_picture_files.h"

namespace {

using namespace dishaim;

// The logo's load is this tool's own call: its failure is told on standard error, never on a
// screen.
constexpr CallSite kIconCallSite("the icon's logo load", {0x0000, 0x0000});

std::vector<std::uint32_t> iconOf(const std::vector<std::uint32_t>& screen, int iconPx) {
    const int pictureHeightPx = iconPx * 3 / 4;
    // Samples per output pixel and axis: at least two for every screen pixel it covers, so the
    // small sizes average the whole of their share rather than a few points of it.
    const int samples = std::max(8, 2 * ((kScreenWidthPx + iconPx - 1) / iconPx));
    std::vector<std::uint32_t> icon(static_cast<std::size_t>(iconPx) * iconPx, 0);
    const int topPx = (iconPx - pictureHeightPx) / 2;
    for (int y = 0; y < pictureHeightPx; ++y) {
        for (int x = 0; x < iconPx; ++x) {
            long sum[3] = {0, 0, 0};
            for (int sy = 0; sy < samples; ++sy) {
                for (int sx = 0; sx < samples; ++sx) {
                    const int sourceX = (x * samples + sx) * kScreenWidthPx / (iconPx * samples);
                    const int sourceY =
                        (y * samples + sy) * kScreenHeightPx / (pictureHeightPx * samples);
                    const std::uint32_t pixel =
                        screen[static_cast<std::size_t>(sourceY) * kScreenWidthPx +
                               static_cast<std::size_t>(sourceX)];
                    sum[0] += (pixel >> 16) & 0xFF;
                    sum[1] += (pixel >> 8) & 0xFF;
                    sum[2] += pixel & 0xFF;
                }
            }
            const long count = static_cast<long>(samples) * samples;
            icon[static_cast<std::size_t>(topPx + y) * iconPx + static_cast<std::size_t>(x)] =
                static_cast<std::uint32_t>((sum[0] / count) << 16 | (sum[1] / count) << 8 |
                                           (sum[2] / count));
        }
    }
    return icon;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: dishaim_make_icon PICTURES_DIR OUT_DIR SIZE...\n";
        return 2;
    }
    // The logo is only loaded, never waited on: the console needs no host.
    DirectoryPictureFiles files({argv[1]});
    Console console(files);
    try {
        startConsole(console);
        setDisplayMode(console, kHighResolutionScreen, kColourBurstOn, {}, {}, kIconCallSite);
        setLoadSegment(console, kDisplaySegment);
        loadImageAt(console, "VEKLOGO.OVL", 0, kIconCallSite);
    } catch (const RunTimeError& error) {
        std::cerr << "dishaim_make_icon: VEKLOGO.OVL in " << argv[1] << ": "
                  << errorMessage(static_cast<int>(error.code)) << "\n";
        return 1;
    }
    std::vector<std::uint32_t> screen(kRenderPixels);
    renderScreen(console.state, true, screen);
    for (int i = 3; i < argc; ++i) {
        const int size = std::stoi(argv[i]);
        const std::string side = std::to_string(size);
        const std::filesystem::path directory =
            std::filesystem::path(argv[2]) / (side + "x" + side) / "apps";
        std::filesystem::create_directories(directory);
        const std::vector<std::uint32_t> icon = iconOf(screen, size);
        if (!writeRgbPng((directory / "dishaim.png").string(), icon.data(), size, size)) {
            std::cerr << "dishaim_make_icon: cannot write " << (directory / "dishaim.png") << "\n";
            return 1;
        }
    }
    return 0;
}
