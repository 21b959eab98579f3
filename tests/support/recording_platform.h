// A front-end for unit tests: keys typed ahead, tones and screen changes counted.
#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "console/console.h"
#include "console/errors.h"
#include "console/picture_files.h"
#include "console/platform.h"

namespace dishaim::testing {

class RecordingPlatform : public Platform {
  public:
    std::optional<KeyPress> nextKey(const ConsoleState&, PollPurpose purpose) override {
        ++polls;
        if (keys.empty()) {
            // A line editor waiting on an empty queue would wait forever: stop the test run.
            if (purpose == PollPurpose::lineEditor) throw StopRequested{3};
            return std::nullopt;
        }
        KeyPress key = keys.front();
        keys.pop_front();
        return key;
    }
    bool takeBreakSignal() override {
        bool pressed = breakPending;
        breakPending = false;
        return pressed;
    }
    void screenChanged(const ConsoleState&) override { ++screenChanges; }
    void tone(int frequencyHz, int durationMs) override {
        tones.push_back({frequencyHz, durationMs});
    }

    // Types each character of `text` as an ordinary key.
    void type(std::string_view text) {
        for (char c : text) keys.push_back({static_cast<std::uint8_t>(c), 0});
    }
    void typeExtended(std::uint8_t scanCode) { keys.push_back({0, scanCode}); }

    struct Tone {
        int frequencyHz;
        int durationMs;
    };
    std::deque<KeyPress> keys;
    bool breakPending = false;
    int polls = 0;
    int screenChanges = 0;
    std::vector<Tone> tones;
};

// A console over a recording platform and no picture files.
struct TestConsole {
    RecordingPlatform platform;
    DirectoryPictureFiles files{{}};
    Console console{platform, files};
};

}  // namespace dishaim::testing
