/*
 * Writes timing lines to one stdio stream, opened at construction and closed at destruction; while
 * the stream is null, the recording calls write nothing. Key lines may sit in the stream's buffer
 * until the next presented frame flushes them.
 */
#include "platform/window/sdl/frame_log.h"

#include <cstdlib>

namespace dishaim {

FrameLog::FrameLog() {
    if (const char* path = std::getenv("DISHAIM_FRAME_LOG"); path != nullptr && *path != '\0') {
        // Mode "w" empties an earlier log. A failed open leaves the pointer null, the same as
        // logging turned off.
        file_ = std::fopen(path, "w");
    }
}

FrameLog::~FrameLog() {
    if (file_ != nullptr) std::fclose(file_);
}

long long FrameLog::elapsedUs() const {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                                 start_)
        .count();
}

void FrameLog::keyTaken() {
    if (file_ != nullptr) std::fprintf(file_, "key %lld\n", elapsedUs());
}

void FrameLog::presented() {
    if (file_ == nullptr) return;
    if (!presentedOnce_) {
        presentedOnce_ = true;
        const auto epochNs = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count();
        std::fprintf(file_, "first-present-epoch-ns %lld\n", static_cast<long long>(epochNs));
    }
    std::fprintf(file_, "present %lld\n", elapsedUs());
    std::fflush(file_);
}

}  // namespace dishaim
