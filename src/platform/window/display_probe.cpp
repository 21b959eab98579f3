/*
 * Finds out whether a display server is listening by connecting to its socket and closing it
 * again, without sending anything. `displayAnswers` reads the environment and chooses between the
 * X and the Wayland check. The X check has `xDisplayAddress` turn the name into an address, which
 * is pure parsing, and then tries a local socket or a TCP host. Nothing is remembered between
 * calls.
 */
#include "platform/window/display_probe.h"

#include <netdb.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace dishaim {

namespace {

constexpr int kFirstXPort = 6000;

// A variable set to an empty string counts as unset, so callers need only test for null.
const char* setVariable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

// Whether something listens on the local socket `path` (in the abstract namespace when
// `abstract`).
bool socketAnswers(const std::string& path, bool abstract) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // An abstract name begins with a zero byte; the zeroed `address` already holds it, so the path
    // is copied in after it.
    const std::size_t offset = abstract ? 1 : 0;
    // `>=` leaves room for the terminating zero of a path in the file system.
    if (path.size() + offset >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path + offset, path.data(), path.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    // Every byte counted belongs to an abstract name, so no final zero is added there.
    // "/tmp/.X11-unix/X0" has 17 characters and counts 18 either way: a leading zero when
    // abstract, a closing one when not.
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset +
                                               path.size() + (abstract ? 0 : 1));
    const bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), length) == 0;
    ::close(fd);
    return connected;
}

bool hostAnswers(const std::string& host, int port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    // A host that cannot be resolved counts as not answering, and there is no list to free.
    if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) {
        return false;
    }
    bool connected = false;
    // One host may have several addresses, IPv4 and IPv6 among them; the first that connects ends
    // the loop.
    for (addrinfo* at = found; at != nullptr && !connected; at = at->ai_next) {
        const int fd = ::socket(at->ai_family, at->ai_socktype | SOCK_CLOEXEC, at->ai_protocol);
        if (fd < 0) continue;
        connected = ::connect(fd, at->ai_addr, at->ai_addrlen) == 0;
        ::close(fd);
    }
    ::freeaddrinfo(found);
    return connected;
}

bool xAnswers() {
    const char* display = setVariable("DISPLAY");
    if (display == nullptr) return false;
    const std::optional<XDisplayAddress> address = xDisplayAddress(display);
    // A name this does not read is left to the window libraries to make sense of.
    if (!address) return true;
    if (!address->socketPath.empty()) {
        // The abstract name is tried first, then the socket file of the same name.
        return socketAnswers(address->socketPath, true) ||
               socketAnswers(address->socketPath, false);
    }
    return hostAnswers(address->host, address->port);
}

bool waylandAnswers() {
    const char* display = setVariable("WAYLAND_DISPLAY");
    if (display == nullptr) return false;
    // An absolute path stands by itself; a plain name such as "wayland-0" is looked for in
    // `XDG_RUNTIME_DIR`, and without that directory there is no answer.
    if (display[0] == '/') return socketAnswers(display, false);
    const char* runtime = setVariable("XDG_RUNTIME_DIR");
    return runtime != nullptr && socketAnswers(std::string(runtime) + "/" + display, false);
}

}  // namespace

std::optional<XDisplayAddress> xDisplayAddress(std::string_view display) {
    std::string_view protocol;
    // A slash ends a protocol only when it comes before the first colon and is not the first
    // character: "tcp/host:0" gives "tcp", while "/tmp/socket:0" stays whole.
    if (const auto slash = display.find('/');
        slash != std::string_view::npos && slash != 0 && slash < display.find(':')) {
        protocol = display.substr(0, slash);
        display.remove_prefix(slash + 1);
    }
    // The last colon, as the host may hold some itself: "::1:0" is host "::1", display 0.
    const auto colon = display.rfind(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const std::string_view host = display.substr(0, colon);
    std::string_view number = display.substr(colon + 1);
    // Cuts off the screen: "0.1" becomes "0", and a number without a dot stays as it is.
    number = number.substr(0, number.find('.'));
    // With one to four digits `std::stoi` cannot throw, and the port is at most 6000 + 9999 =
    // 15999.
    if (number.empty() || number.find_first_not_of("0123456789") != std::string_view::npos ||
        number.size() > 4 || host.ends_with(':')) {
        return std::nullopt;
    }
    const int displayNumber = std::stoi(std::string(number));
    // A socket named by its path, display number and all.
    if (host.starts_with('/')) return XDisplayAddress{std::string(display), "", 0};
    // ":0", "unix:0" and "local/host:0" are local, but "localhost:10.0" goes over TCP to port
    // 6010.
    const bool local = protocol == "unix" || protocol == "local" ||
                       (protocol.empty() && (host.empty() || host == "unix"));
    if (local) return XDisplayAddress{"/tmp/.X11-unix/X" + std::string(number), "", 0};
    // A protocol such as "tcp" without a host, as in "tcp/:0", leaves nothing to connect to.
    if (host.empty()) return std::nullopt;
    return XDisplayAddress{"", std::string(host), kFirstXPort + displayNumber};
}

bool displayAnswers() {
    if (const char* driver = setVariable("SDL_VIDEODRIVER")) {
        const std::string_view named = driver;
        if (named == "dummy" || named == "offscreen") return false;
        if (named == "x11") return xAnswers();
        if (named == "wayland") return waylandAnswers();
        return true;
    }
    // Wayland is asked only when X gives no; a DISPLAY that cannot be parsed already counts as
    // yes.
    return xAnswers() || waylandAnswers();
}

}  // namespace dishaim
