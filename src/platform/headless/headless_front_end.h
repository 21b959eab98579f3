// The headless front-end: the key script is typed ahead at start; nothing is shown and nothing
// waits. When the script is used up the run stops (exit status 3) at the program's next wait for
// a key that finds the queue empty a second time in a row, so one idle pass still runs, or at
// once at the line editor's wait. Tones are not sounded; the closing pause is not held.
#pragma once

#include "platform/run/front_end_run.h"

namespace dishaim {

class HeadlessFrontEnd : public FrontEnd {
  public:
    HostKind kind() const override { return HostKind::scripted; }
    std::optional<EarlyStop> awaitInput(Session& session, const Wait& wait) override;

  private:
    int emptyWaits_ = 0;
};

// Runs the headless front-end for a parsed command line; gives the exit status.
int runHeadlessFrontEnd(const CommandLine& commandLine);

}  // namespace dishaim
