// Makes the desktop icon from the logo picture at build time: the 640x200 screen shown at 4:3,
// brought down to 256x192 by averaging (grey edges rather than jagged ones) and centred on a
// black 256x256 square.
//
// usage: dishaim_make_icon PICTURES_DIR OUT.png
#include <iostream>
#include <vector>

#include "console/console.h"
#include "console/errors.h"
#include "console/image_files.h"
#include "console/picture_files.h"
#include "console/screen_render.h"
#include "console/text_output.h"
#include "platform/common/screen_dumps.h"

namespace {

using namespace dishaim;

constexpr int kIconPx = 256;
constexpr int kPictureHeightPx = kIconPx * 3 / 4;
constexpr int kSamples = 8;  // per output pixel and axis

std::vector<std::uint32_t> iconOf(const std::vector<std::uint32_t>& screen) {
    std::vector<std::uint32_t> icon(static_cast<std::size_t>(kIconPx) * kIconPx, 0);
    const int topPx = (kIconPx - kPictureHeightPx) / 2;
    for (int y = 0; y < kPictureHeightPx; ++y) {
        for (int x = 0; x < kIconPx; ++x) {
            long sum[3] = {0, 0, 0};
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const int sourceX = (x * kSamples + sx) * kScreenWidthPx / (kIconPx * kSamples);
                    const int sourceY =
                        (y * kSamples + sy) * kScreenHeightPx / (kPictureHeightPx * kSamples);
                    const std::uint32_t pixel =
                        screen[static_cast<std::size_t>(sourceY) * kScreenWidthPx +
                               static_cast<std::size_t>(sourceX)];
                    sum[0] += (pixel >> 16) & 0xFF;
                    sum[1] += (pixel >> 8) & 0xFF;
                    sum[2] += pixel & 0xFF;
                }
            }
            const long count = kSamples * kSamples;
            icon[static_cast<std::size_t>(topPx + y) * kIconPx + static_cast<std::size_t>(x)] =
                static_cast<std::uint32_t>((sum[0] / count) << 16 | (sum[1] / count) << 8 |
                                           (sum[2] / count));
        }
    }
    return icon;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: dishaim_make_icon PICTURES_DIR OUT.png\n";
        return 2;
    }
    // The logo is only loaded, never waited on: a console without a run.
    DirectoryPictureFiles files({argv[1]});
    Console console(files);
    try {
        startConsole(console);
        setDisplayMode(console, 2, 1);
        setLoadSegment(console, kDisplaySegment);
        loadImageAt(console, "VEKLOGO.OVL", 0);
    } catch (const RunTimeError& error) {
        std::cerr << "dishaim_make_icon: VEKLOGO.OVL in " << argv[1] << ": "
                  << errorMessage(static_cast<int>(error.code)) << "\n";
        return 1;
    }
    std::vector<std::uint32_t> screen(kRenderPixels);
    renderScreen(console.state, true, screen);
    const std::vector<std::uint32_t> icon = iconOf(screen);
    return writeRgbPng(argv[2], icon.data(), kIconPx, kIconPx) ? 0 : 1;
}
