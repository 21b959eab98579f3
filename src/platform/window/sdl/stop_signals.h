// SIGTERM and SIGINT end a window's run as they end every front-end's run: with the status of a
// process ended by that signal, 128 and its number (143, 130). SDL turns both into a request to
// quit, as it does a closed window; this notes which signal came, so the run can tell the two
// apart. The handlers SDL installed keep working: each signal is passed on to them.
//
// One watch can be active at a time: a signal handler can only reach state of the process.
#pragma once

namespace dishaim {

class StopSignalWatch {
  public:
    // Installs the noting handlers in front of the ones in place (SDL's).
    StopSignalWatch();
    // Puts the handlers in place before back.
    ~StopSignalWatch();
    StopSignalWatch(const StopSignalWatch&) = delete;
    StopSignalWatch& operator=(const StopSignalWatch&) = delete;

    // The signal that came first, or 0.
    int caught() const;
};

}  // namespace dishaim
