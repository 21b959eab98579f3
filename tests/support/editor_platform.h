// A front-end for tests of key polling and line input: keys typed from a key script, the break
// key raised at its place among them, and the cursor noted each time the line editor waits.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/key_script.h"
#include "recording_platform.h"

namespace dishaim::testing {

// What the screen showed of the cursor while the line editor waited for a key.
struct CursorSeen {
    bool hardwareVisible = false;
    CursorShape hardwareShape = CursorShape::underline;
    int row = 0;
    int column = 0;
    // Graphics mode: the top and bottom pixel rows of the cell at the text cursor.
    std::uint8_t topPixels = 0;
    std::uint8_t bottomPixels = 0;
};

// The display-memory byte of one pixel row of a character cell (interleaved rows).
inline std::uint8_t cellPixelRow(const ConsoleState& state, int row, int column, int pixelRow) {
    const int y = 8 * (row - 1) + pixelRow;
    const int offset = (y % 2) * 8192 + (y / 2) * 80 + (column - 1);
    return state.displayMemory[static_cast<std::size_t>(offset)];
}

class EditorPlatform : public RecordingPlatform {
  public:
    std::optional<KeyPress> nextKey(const ConsoleState& screen, PollPurpose purpose) override {
        if (purpose == PollPurpose::lineEditor) {
            cursorsSeen.push_back({screen.hardwareCursorVisible, screen.hardwareCursorShape,
                                   screen.cursorRow, screen.cursorColumn,
                                   cellPixelRow(screen, screen.cursorRow, screen.cursorColumn, 0),
                                   cellPixelRow(screen, screen.cursorRow, screen.cursorColumn, 7)});
        }
        std::optional<KeyPress> key = RecordingPlatform::nextKey(screen, purpose);
        if (key) ++keysTaken;
        return key;
    }

    // The break comes once every key typed before it has been taken.
    bool takeBreakSignal() override {
        if (!breaksAfter.empty() && breaksAfter.front() <= keysTaken) {
            breaksAfter.pop_front();
            return true;
        }
        return RecordingPlatform::takeBreakSignal();
    }

    void typeScript(std::string_view script) {
        const KeyScriptParse parse = parseKeyScript(script);
        ASSERT_TRUE(parse.error.empty()) << parse.error << " in " << script;
        for (const ScriptEvent& event : parse.events) {
            if (event.isBreak) {
                breaksAfter.push_back(keysTaken + keys.size());
            } else {
                keys.push_back(event.key);
            }
        }
    }

    std::size_t keysTaken = 0;
    std::deque<std::size_t> breaksAfter;
    std::vector<CursorSeen> cursorsSeen;
};

struct EditorConsole {
    EditorPlatform platform;
    DirectoryPictureFiles files{{}};
    Console console{platform, files};
};

}  // namespace dishaim::testing
