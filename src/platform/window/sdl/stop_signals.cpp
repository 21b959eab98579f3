#include "platform/window/sdl/stop_signals.h"

#include <csignal>

namespace dishaim {

namespace {

constexpr int kWatched[] = {SIGTERM, SIGINT};

// The state a signal handler may touch: the signal noted and the handlers it passes on to.
struct SignalState {
    volatile std::sig_atomic_t caught = 0;
    struct sigaction previous[2] = {};
};
SignalState signalState;

void noteAndPassOn(int signal) {
    if (signalState.caught == 0) signalState.caught = signal;
    for (int i = 0; i < 2; ++i) {
        if (kWatched[i] != signal) continue;
        const struct sigaction& before = signalState.previous[i];
        if ((before.sa_flags & SA_SIGINFO) != 0 || before.sa_handler == SIG_IGN) continue;
        if (before.sa_handler == SIG_DFL) {
            // Nothing in place turns the signal into a quit: it ends the process as by default.
            std::signal(signal, SIG_DFL);
            std::raise(signal);
        } else {
            before.sa_handler(signal);
        }
    }
}

}  // namespace

StopSignalWatch::StopSignalWatch() {
    signalState.caught = 0;
    for (int i = 0; i < 2; ++i) {
        struct sigaction noting = {};
        noting.sa_handler = noteAndPassOn;
        sigemptyset(&noting.sa_mask);
        sigaction(kWatched[i], nullptr, &signalState.previous[i]);
        // A signal the process was started to ignore stays ignored, as SDL leaves it.
        if (signalState.previous[i].sa_handler == SIG_IGN) continue;
        sigaction(kWatched[i], &noting, nullptr);
    }
}

StopSignalWatch::~StopSignalWatch() {
    for (int i = 0; i < 2; ++i) {
        if (signalState.previous[i].sa_handler == SIG_IGN) continue;
        sigaction(kWatched[i], &signalState.previous[i], nullptr);
    }
}

int StopSignalWatch::caught() const {
    return signalState.caught;
}

}  // namespace dishaim
