#include "platform/common/frame_pacing.h"

namespace dishaim {

bool FramePacer::onScreenWrite(std::int64_t nowMs) {
    const bool firstOfPass = passStarts_;
    passStarts_ = false;
    wroteSincePoll_ = true;
    // The line editor's writes between its polls are half-done edits (its cursor is off).
    if (lastPurpose_ == PollPurpose::lineEditor) return false;
    if (nowMs < nextFrameMs_) return false;
    // Later writes of a pass may take the ring away again; a long stretch of writes without a
    // poll (a picture loading, the blow-up being drawn) still shows how far it has got.
    if (!firstOfPass && nowMs < nextFrameMs_ + kProgressFrameMs) return false;
    frameTaken(nowMs);
    return true;
}

PollDecision FramePacer::onEmptyPoll(std::int64_t nowMs, PollPurpose purpose) {
    const bool pureWait = !wroteSincePoll_ && !lastPollGaveKey_;
    const bool atPoll = purpose == PollPurpose::lineEditor || pureWait;
    wroteSincePoll_ = false;
    lastPollGaveKey_ = false;
    lastPurpose_ = purpose;
    passStarts_ = true;

    PollDecision decision;
    if (atPoll) {
        decision.takeFrame = true;
        frameTaken(nowMs);
        decision.waitUntilMs = nowMs + kFrameMs;
    } else {
        // The loop writes: let it run up to the next frame, whose first write takes it.
        decision.waitUntilMs = nextFrameMs_;
    }
    return decision;
}

void FramePacer::onKey(std::int64_t nowMs, PollPurpose purpose) {
    wroteSincePoll_ = false;
    lastPollGaveKey_ = true;
    lastPurpose_ = purpose;
    passStarts_ = false;
    nextFrameMs_ = nowMs;
}

}  // namespace dishaim
