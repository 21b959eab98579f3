// When the window shows the screen: a pure decision table, kept apart from SDL so it can be
// tested with a made-up clock.
//
// The program never says "the picture is complete". Its waits are loops of polls, and some loops
// write between the polls: the map and the blow-up view draw their ring cursor with exclusive-or,
// print the readouts and erase the ring again in every idle pass, so at a poll the ring is never
// on the screen. The window therefore takes its frames at two kinds of moments:
//   - in a loop that writes, at the first screen write after a frame is due: the first write of
//     an idle pass is the ring going on, so every frame shows it;
//   - in a pure wait (a poll with no write since the previous poll, which found no key either),
//     at the poll itself, the screen being still;
//   - at every poll of the line editor, whose screen at its polls is the finished one (the
//     cursor on); its own writes between polls take no frame.
// A key that a poll returns makes the next frame due at once, so the move shows at the first
// write after it. A poll that finds no key may wait for an event until the next frame is due (in
// a pure wait, a whole frame), which is what keeps an idle program off the CPU.
#pragma once

#include <cstdint>

#include "console/platform.h"

namespace dishaim {

inline constexpr std::int64_t kFrameMs = 16;
inline constexpr std::int64_t kProgressFrameMs = 100;

struct PollDecision {
    bool takeFrame = false;        // show the screen as it stands now
    std::int64_t waitUntilMs = 0;  // the poll may wait for an event until then
};

class FramePacer {
  public:
    // The program wrote to the screen at `nowMs`: true when the frame is to be taken now.
    bool onScreenWrite(std::int64_t nowMs);

    // A poll at `nowMs` found no key.
    PollDecision onEmptyPoll(std::int64_t nowMs, PollPurpose purpose);

    // A poll at `nowMs` returned a key.
    void onKey(std::int64_t nowMs, PollPurpose purpose);

  private:
    void frameTaken(std::int64_t nowMs) { nextFrameMs_ = nowMs + kFrameMs; }

    std::int64_t nextFrameMs_ = 0;
    bool wroteSincePoll_ = false;
    bool lastPollGaveKey_ = false;
    bool passStarts_ = false;  // no write yet since a poll that found no key
    PollPurpose lastPurpose_ = PollPurpose::program;
};

}  // namespace dishaim
