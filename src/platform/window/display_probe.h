// Whether a window can open on the display the environment names, asked with a plain socket
// before the window module (and SDL with it) is loaded: an X server listens where DISPLAY points,
// or a Wayland compositor where WAYLAND_DISPLAY does. A video driver named in SDL_VIDEODRIVER is
// taken at its word, but for those that show nothing. The module still has the last word: a
// server may answer and refuse the window.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace dishaim {

// Where the server of an X display listens: a local socket, or a host over TCP.
struct XDisplayAddress {
    std::string socketPath;  // local: /tmp/.X11-unix/X<number> (also in the abstract namespace)
    std::string host;        // over TCP: the host, at port 6000 + the display number
    int port = 0;
    bool operator==(const XDisplayAddress&) const = default;
};

// The address of the X display `display` names ("[protocol/][host]:number[.screen]", or a
// socket's path ending in ":number"); none when the name does not read as one.
std::optional<XDisplayAddress> xDisplayAddress(std::string_view display);

// Whether the display the environment names answers (see above).
bool displayAnswers();

}  // namespace dishaim
