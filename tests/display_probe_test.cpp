// Where the window looks for an X server before it loads the window module: the display's name
// read as the window libraries read it.
#include "platform/window/display_probe.h"

#include <gtest/gtest.h>

namespace dishaim {
namespace {

TEST(DisplayProbe, AnXDisplaysNameGivesWhereItsServerListens) {
    const XDisplayAddress local0{"/tmp/.X11-unix/X0", "", 0};
    // clang-format off
    const struct {
        const char* display;
        std::optional<XDisplayAddress> address;
    } cases[] = {
        {":0",                  local0},
        {":0.1",                local0},
        {"unix:0",              local0},
        {"unix/:0",             local0},
        {":4711",               XDisplayAddress{"/tmp/.X11-unix/X4711", "", 0}},
        {"localhost:10.0",      XDisplayAddress{"", "localhost", 6010}},
        {"tcp/example.org:2",   XDisplayAddress{"", "example.org", 6002}},
        {"/tmp/launch/org.x:0", XDisplayAddress{"/tmp/launch/org.x:0", "", 0}},
        {"host::0",             std::nullopt},  // DECnet
        {"0",                   std::nullopt},
        {":",                   std::nullopt},
        {":x",                  std::nullopt},
        {":123456",             std::nullopt},
        {"tcp/:0",              std::nullopt},
    };
    // clang-format on
    for (const auto& c : cases) EXPECT_EQ(xDisplayAddress(c.display), c.address) << c.display;
}

}  // namespace
}  // namespace dishaim
