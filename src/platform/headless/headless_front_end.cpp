#include "platform/headless/headless_front_end.h"

namespace dishaim {

std::optional<EarlyStop> HeadlessFrontEnd::awaitInput(Session&, const Wait& wait) {
    // Nothing more will be typed: every wait from here on finds the queue empty.
    ++emptyWaits_;
    if (wait.kind == WaitKind::keyAtLineEditor || emptyWaits_ >= 2) {
        return hostEnded(RunEnd::scriptUsedUp);
    }
    return std::nullopt;
}

int runHeadlessFrontEnd(const CommandLine& commandLine) {
    HeadlessFrontEnd frontEnd;
    return runOnFrontEnd(commandLine, frontEnd);
}

}  // namespace dishaim
