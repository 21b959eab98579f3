#include "platform/common/exit_status.h"

namespace dishaim {

namespace {

constexpr int kOrderly = 0;
constexpr int kFailed = 1;
constexpr int kBadStart = 2;
constexpr int kScriptUsedUp = 3;
// A process ended by signal n gives 128 + n; a break gives what SIGINT gives.
constexpr int kSignalBase = 128;
constexpr int kBreak = kSignalBase + 2;

int programStatus(EndKind kind) {
    switch (kind) {
        case EndKind::orderly:
        case EndKind::completed:
        case EndKind::stopped:
            return kOrderly;
        case EndKind::runTimeError:
            return kFailed;
        case EndKind::userBreak:
            return kBreak;
    }
    return kFailed;
}

// The status of the end itself, before what was written counts.
int endStatus(const RunFacts& facts) {
    switch (facts.end) {
        case RunEnd::program:
            return programStatus(facts.programEnd);
        case RunEnd::scriptUsedUp:
            return kScriptUsedUp;
        case RunEnd::userClosed:
            return kOrderly;
        case RunEnd::displayLost:
            return kFailed;
        case RunEnd::signal:
            return kSignalBase + facts.signal;
        case RunEnd::badCommandLine:
        case RunEnd::noScreen:
            return kBadStart;
    }
    return kFailed;
}

}  // namespace

int exitStatus(const RunFacts& facts) {
    const int status = endStatus(facts);
    // A run that would count as done, or as merely out of keys, has failed when what it was to
    // write is lost; an end that is a failure already keeps its own status.
    if (facts.writeFailed && (status == kOrderly || status == kScriptUsedUp)) return kFailed;
    return status;
}

}  // namespace dishaim
