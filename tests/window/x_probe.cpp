// Two things the window test needs from the X server that no stock tool does.
//
// `x_probe close WINDOW` asks the window to close the way a window manager does when its close
// button is pressed: a WM_PROTOCOLS client message carrying WM_DELETE_WINDOW. (Destroying the
// window or killing its client, which is all xdotool offers, is no close request.)
// `x_probe clients` prints how many clients the server has open, from the X-Resource extension:
// every connection counts, whether or not it has a window or names itself. The probe's own
// connection is left out.
//
// Built by tests/window/run_window_test.sh: c++ -std=c++20 x_probe.cpp -lX11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xlibint.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kQueryClientsMinor = 1;  // XResQueryClients

int sendClose(Display* display, const char* windowText) {
    const Window window = static_cast<Window>(std::strtoul(windowText, nullptr, 0));
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    if (XSendEvent(display, window, False, NoEventMask, &event) == 0) return 1;
    XSync(display, False);
    return 0;
}

int countClients(Display* display) {
    int majorOpcode = 0;
    int firstEvent = 0;
    int firstError = 0;
    if (!XQueryExtension(display, "X-Resource", &majorOpcode, &firstEvent, &firstError)) {
        std::fprintf(stderr, "x_probe: the X server has no X-Resource extension\n");
        return 1;
    }
    LockDisplay(display);
    auto* request =
        static_cast<xReq*>(_XGetRequest(display, static_cast<CARD8>(majorOpcode), sizeof(xReq)));
    request->data = kQueryClientsMinor;
    xGenericReply reply{};
    const Status answered = _XReply(display, reinterpret_cast<xReply*>(&reply), 0, xFalse);
    if (answered != 0) _XEatDataWords(display, reply.length);
    UnlockDisplay(display);
    if (answered == 0) return 1;
    // The reply's first word after the header is the number of clients; this one is among them.
    std::printf("%lu\n", static_cast<unsigned long>(reply.data00) - 1UL);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "x_probe: cannot open the display\n");
        return 1;
    }
    int status = 2;
    if (argc == 3 && std::strcmp(argv[1], "close") == 0) status = sendClose(display, argv[2]);
    if (argc == 2 && std::strcmp(argv[1], "clients") == 0) status = countClients(display);
    if (status == 2) std::fprintf(stderr, "usage: x_probe close WINDOW | x_probe clients\n");
    XCloseDisplay(display);
    return status;
}
