// The floor of the terminal's idle figures: one character that blinks on the schedule of the map's
// ring, each change written as a cursor move and the character, with a wait on the keyboard until
// the next change, as the terminal front-end waits at the map. It runs until it is stopped.
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <string_view>

#include "platform/display/screen_picture.h"

namespace {

using Clock = std::chrono::steady_clock;

std::int64_t msSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

}  // namespace

int main() {
    const Clock::time_point start = Clock::now();
    bool drawn = false;
    bool shownOn = false;
    for (;;) {
        const std::int64_t elapsedMs = msSince(start);
        const bool on = dishaim::blinkPhasesAt(elapsedMs).spriteOn;
        if (!drawn || on != shownOn) {
            const std::string_view change = on ? "\x1b[1;1Ho" : "\x1b[1;1H ";
            if (::write(STDOUT_FILENO, change.data(), change.size()) < 0) return 1;
            drawn = true;
            shownOn = on;
        }
        pollfd keyboard{STDIN_FILENO, POLLIN, 0};
        if (::poll(&keyboard, 1,
                   static_cast<int>(dishaim::msUntilSpritePhaseChange(msSince(start)))) > 0) {
            if ((keyboard.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) return 0;
            char typed[64];
            if (::read(STDIN_FILENO, typed, sizeof typed) <= 0) return 0;
        }
    }
}
