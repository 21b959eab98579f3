// The browser front-end: the program's sequential code runs unchanged, and a poll that finds no
// key hands the browser control until the next key or the next frame, so the page stays live and
// an idle program costs almost nothing.
//
// The canvas is paced exactly as the window is (`FramePacer`): a picture at most once a frame,
// taken at the first screen write after a frame is due while the program writes between polls
// (so the map's ring cursor, drawn and erased in every idle pass, shows steadily), and at the poll
// itself in a pure wait and in the line editor, where blinking and the text cursor go on. The
// canvas gets a picture only when it differs from the one shown.
#pragma once

#include <cstdint>
#include <vector>

#include "console/key_queue.h"
#include "platform/common/frame_pacing.h"
#include "platform/common/screen_picture.h"

namespace dishaim {

class WebPlatform : public Platform {
  public:
    WebPlatform();

    std::optional<KeyPress> nextKey(const ConsoleState& screen, PollPurpose purpose) override;
    bool takeBreakSignal() override;
    void screenChanged(const ConsoleState& screen) override;
    void tone(int frequencyHz, int durationMs) override;
    void closingPause(const ConsoleState& screen) override;

    // Keeps the final screen live (blinking, the text cursor) until the user asks for a new run.
    void showUntilRestart(const ConsoleState& screen);

  private:
    std::int64_t nowMs() const;
    void present(const ConsoleState& screen);
    void waitUntil(std::int64_t untilMs);

    FramePacer pacer_;
    ShownPicture shown_;
    std::vector<std::uint32_t> rgb_;
    std::vector<std::uint8_t> rgba_;
    double startMs_ = 0;
};

// Runs the program in the page, again each time the user asks, for as long as the page is open.
void runWebFrontEnd();

}  // namespace dishaim
