// A record of the window's timing for the measurements in bench/: when each key was taken from
// the window system and when each frame was presented. It is written only when the environment
// variable DISHAIM_FRAME_LOG names a file; otherwise every call does nothing.
//
// Lines: "key T" and "present T", T in microseconds of a steady clock from the log's start, and
// once "first-present-epoch-ns N", the wall-clock time of the first presented frame, so a script
// can measure from the moment it launched the program.
#pragma once

#include <chrono>
#include <cstdio>

namespace dishaim {

class FrameLog {
  public:
    FrameLog();
    ~FrameLog();
    FrameLog(const FrameLog&) = delete;
    FrameLog& operator=(const FrameLog&) = delete;

    void keyTaken();
    void presented();

  private:
    long long elapsedUs() const;

    std::FILE* file_ = nullptr;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    bool presentedOnce_ = false;
};

}  // namespace dishaim
