// When the window takes its frames, played against made-up programs on a made-up clock: the map's
// idle pass (ring on, readouts, ring off), a picture wait, and the line editor.
#if DISHAIM_HAVE_SDL

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "platform/common/frame_pacing.h"

namespace dishaim {
namespace {

struct Screen {
    bool ringOn = false;  // the map's ring, or the line editor's cursor
    int ringAt = 0;       // where the ring is drawn
    int readout = 0;      // what the readouts say
    bool pictureDone = false;
};

struct Frame {
    std::int64_t atMs = 0;
    Screen screen;
};

// The window's poll and write, as `WindowPlatform` drives the pacer, on a clock that only moves
// when the program works or a poll waits.
class FakeWindow {
  public:
    explicit FakeWindow(std::deque<std::int64_t> keyTimesMs) : keys_(std::move(keyTimesMs)) {}

    void work(std::int64_t ms) { nowMs_ += ms; }

    void write(Screen next) {
        screen_ = next;
        if (pacer_.onScreenWrite(nowMs_)) frames_.push_back({nowMs_, screen_});
    }

    bool poll(PollPurpose purpose) {
        ++polls_;
        if (takeKey(purpose)) return true;
        const PollDecision decision = pacer_.onEmptyPoll(nowMs_, purpose);
        if (decision.takeFrame) frames_.push_back({nowMs_, screen_});
        std::int64_t wakeMs = decision.waitUntilMs;
        if (!keys_.empty() && keys_.front() < wakeMs) wakeMs = keys_.front();
        if (wakeMs > nowMs_) nowMs_ = wakeMs;
        return takeKey(purpose);
    }

    std::int64_t nowMs() const { return nowMs_; }
    const Screen& screen() const { return screen_; }
    const std::vector<Frame>& frames() const { return frames_; }
    int polls() const { return polls_; }
    const std::vector<std::int64_t>& takenMs() const { return takenMs_; }

  private:
    bool takeKey(PollPurpose purpose) {
        if (keys_.empty() || keys_.front() > nowMs_) return false;
        keys_.pop_front();
        takenMs_.push_back(nowMs_);
        pacer_.onKey(nowMs_, purpose);
        return true;
    }

    FramePacer pacer_;
    std::deque<std::int64_t> keys_;
    std::int64_t nowMs_ = 0;
    Screen screen_;
    std::vector<Frame> frames_;
    std::vector<std::int64_t> takenMs_;  // when each key was taken by a poll
    int polls_ = 0;
};

// The map's loop: each key moves the ring by one; each idle pass draws the ring, rewrites the
// readouts and takes the ring away again, `passMs` of work in all.
void runMapLoop(FakeWindow& window, std::int64_t passMs, std::int64_t untilMs) {
    window.write(window.screen());  // the map's picture
    int position = 0;
    while (window.nowMs() < untilMs) {
        if (window.poll(PollPurpose::program)) {
            ++position;
            continue;
        }
        Screen screen = window.screen();
        screen.ringOn = true;
        screen.ringAt = position;
        window.write(screen);
        window.work(passMs / 2);
        screen.readout = position;
        window.write(screen);
        window.work(passMs - passMs / 2);
        screen.ringOn = false;
        window.write(screen);
    }
}

TEST(WindowFrames, TheMapShowsItsRingSteadilyAndFollowsKeysQuickly) {
    const std::deque<std::int64_t> keyTimes = {100, 103, 250, 251, 252, 400, 777, 901};
    for (const std::int64_t passMs : {0, 1, 5, 12, 20, 60}) {
        FakeWindow window(keyTimes);
        runMapLoop(window, passMs, 1200);
        ASSERT_FALSE(window.frames().empty()) << "pass " << passMs << " ms";
        for (const Frame& frame : window.frames()) {
            EXPECT_TRUE(frame.screen.ringOn)
                << "pass " << passMs << " ms: a frame at " << frame.atMs << " ms without the ring";
        }
        // After each key is taken the ring shows its new place in the next frame, and the
        // readouts, which the next pass prints, within two frames (and that pass's work). An idle
        // loop takes a key as it is typed.
        ASSERT_EQ(window.takenMs().size(), keyTimes.size()) << "pass " << passMs << " ms";
        for (std::size_t key = 0; key < keyTimes.size(); ++key) {
            const int position = static_cast<int>(key) + 1;
            const std::int64_t takenMs = window.takenMs()[key];
            std::int64_t ringMs = -1;
            std::int64_t readoutMs = -1;
            for (const Frame& frame : window.frames()) {
                if (frame.atMs < takenMs) continue;
                if (ringMs < 0 && frame.screen.ringAt >= position) ringMs = frame.atMs;
                if (readoutMs < 0 && frame.screen.readout >= position) readoutMs = frame.atMs;
            }
            const auto row = [&] {
                return "pass " + std::to_string(passMs) + " ms, key " + std::to_string(key) +
                       " typed at " + std::to_string(keyTimes[key]) + " taken at " +
                       std::to_string(takenMs);
            };
            EXPECT_EQ(ringMs, takenMs) << row();
            EXPECT_GE(readoutMs, 0) << row();
            EXPECT_LE(readoutMs - takenMs, 2 * kFrameMs + passMs) << row();
            if (passMs == 0) {
                EXPECT_EQ(takenMs, keyTimes[key]) << row();
            }
        }
        // The loop does not spin: at most about one pass a frame while it waits.
        EXPECT_LE(window.polls(), 1200 / kFrameMs + 20) << "pass " << passMs << " ms";
    }
}

TEST(WindowFrames, APictureWaitShowsTheWholePictureAndThenRests) {
    FakeWindow window({});
    // A picture loaded in 40 pieces over 30 ms, then the wait for a key.
    for (int piece = 0; piece < 40; ++piece) {
        window.work(piece % 4 == 0 ? 3 : 0);
        Screen screen = window.screen();
        screen.readout = piece;
        screen.pictureDone = piece == 39;
        window.write(screen);
    }
    const std::int64_t loadedMs = window.nowMs();
    while (window.nowMs() < loadedMs + 1000) window.poll(PollPurpose::program);
    std::int64_t shownMs = -1;
    for (const Frame& frame : window.frames()) {
        if (frame.screen.pictureDone) {
            shownMs = frame.atMs;
            break;
        }
    }
    ASSERT_GE(shownMs, 0);
    EXPECT_LE(shownMs - loadedMs, 2 * kFrameMs);
    EXPECT_LE(window.polls(), 1000 / kFrameMs + 3);
}

TEST(WindowFrames, TheLineEditorShowsEachKeyWithItsCursorAtTheNextPoll) {
    const std::deque<std::int64_t> keyTimes = {50, 51, 52, 130, 131, 600};
    FakeWindow window(keyTimes);
    Screen screen;
    screen.ringOn = true;  // the cursor drawn before the wait
    window.write(screen);
    int typed = 0;
    while (window.nowMs() < 1000) {
        if (!window.poll(PollPurpose::lineEditor)) continue;
        // The key: cursor off, the character echoed, cursor on again.
        screen.ringOn = false;
        window.write(screen);
        screen.readout = ++typed;
        window.write(screen);
        screen.ringOn = true;
        window.write(screen);
    }
    for (const Frame& frame : window.frames()) {
        EXPECT_TRUE(frame.screen.ringOn) << "a frame at " << frame.atMs << " ms without the cursor";
    }
    int key = 0;
    for (const std::int64_t keyMs : keyTimes) {
        ++key;
        bool shown = false;
        for (const Frame& frame : window.frames()) {
            if (frame.screen.readout >= key) {
                EXPECT_LE(frame.atMs - keyMs, 1) << "key at " << keyMs;
                shown = true;
                break;
            }
        }
        EXPECT_TRUE(shown) << "key at " << keyMs;
    }
}

}  // namespace
}  // namespace dishaim

#endif
