// Fuzz target: the line editor fed arbitrary keys, in the 80- and 40-column text modes and the
// graphics mode, from any start position on rows 1-24 (line input always starts below a line
// end, so never on row 25).
//
// A model of the editor's rules (the line, the edit position, insert mode, the tab stops, the
// 255-character limit, the refused keys) runs beside it. At every wait for a key the screen
// cursor must stand on the screen in the column of the model's edit position, shown in the
// shape of the mode; every refusal sounds its two tones. At Enter the line returned is the
// model's line, at most 255 characters, and in the text mode the screen shows exactly that line
// ending at the cursor and nothing else.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <optional>
#include <span>
#include <string>

#include "console/console.h"
#include "console/errors.h"
#include "console/line_editor.h"
#include "console/text_output.h"
#include "fuzz_keys.h"
#include "support/console_invariants.h"
#include "support/fault_picture_files.h"

namespace dishaim {
namespace {

constexpr std::size_t kLineLimit = 255;

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "line editor: %s\n", what.c_str());
    std::abort();
}

// The editor as its rules describe it.
struct EditorModel {
    std::string line;
    std::size_t position = 0;
    bool insertMode = false;
    int lineWidth = 80;
    int fieldColumn = 1;
    int refusals = 0;

    int columnOf(std::size_t index) const {
        return static_cast<int>((static_cast<std::size_t>(fieldColumn - 1) + index) %
                                static_cast<std::size_t>(lineWidth)) +
               1;
    }

    enum class Step { goesOn, ends, breaks };

    bool enter(char c) {
        const bool grows = insertMode || position == line.size();
        if (grows && line.size() + 1 > kLineLimit) return false;
        if (insertMode) {
            line.insert(position, 1, c);
        } else if (position == line.size()) {
            line += c;
        } else {
            line[position] = c;
        }
        ++position;
        return true;
    }

    Step take(const KeyPress& key) {
        int code = key.code;
        if (code == 0) {
            switch (key.scanCode) {
                case 75:
                    code = 29;
                    break;
                case 77:
                    code = 28;
                    break;
                case 79:
                    code = 14;
                    break;
                case 82:
                    code = 18;
                    break;
                case 83:
                    code = 127;
                    break;
                case 117:
                    code = 5;
                    break;
                case 118:
                    code = 1;
                    break;
                default:
                    ++refusals;
                    return Step::goesOn;
            }
        }
        switch (code) {
            case 13:
            case 3:
            case 27:
            case 29:
            case 28:
            case 14:
            case 5:
                insertMode = false;
                break;
            default:
                break;
        }
        switch (code) {
            case 13:
                return Step::ends;
            case 3:
                return Step::breaks;
            case 27:
                line.clear();
                position = 0;
                break;
            case 8:
                if (position > 0) line.erase(--position, 1);
                break;
            case 127:
                if (position < line.size()) line.erase(position, 1);
                break;
            case 29:
                if (position > 0) --position;
                break;
            case 28:
                if (position < line.size()) ++position;
                break;
            case 14:
                position = line.size();
                break;
            case 5:
                line.resize(position);
                break;
            case 18:
                insertMode = !insertMode;
                break;
            case 9: {
                const std::size_t spaces = static_cast<std::size_t>(8 - columnOf(position) % 8);
                const std::size_t length =
                    insertMode ? line.size() + spaces : std::max(line.size(), position + spaces);
                if (length >= kLineLimit) {
                    ++refusals;
                } else {
                    for (std::size_t i = 0; i < spaces; ++i) enter(' ');
                }
                break;
            }
            case 2:
            case 6:
            case 10:
            case 11:
            case 12:
            case 30:
            case 31:
                ++refusals;
                break;
            default:
                if (!enter(static_cast<char>(code))) ++refusals;
                break;
        }
        return Step::goesOn;
    }
};

class FuzzEditorPlatform : public Platform {
  public:
    FuzzEditorPlatform(std::vector<ScriptEvent> events, EditorModel& model)
        : events_(events.begin(), events.end()), model_(model) {}

    std::optional<KeyPress> nextKey(const ConsoleState& screen, PollPurpose purpose) override {
        if (purpose != PollPurpose::lineEditor) fail("a poll that is not the editor's");
        checkWait(screen);
        if (events_.empty()) throw StopRequested{3};
        const KeyPress key = events_.front().key;
        events_.pop_front();
        step_ = model_.take(key);
        if (step_ != EditorModel::Step::goesOn) ended_ = true;
        return key;
    }
    bool takeBreakSignal() override {
        if (events_.empty() || !events_.front().isBreak) return false;
        events_.pop_front();
        ended_ = true;
        step_ = EditorModel::Step::breaks;
        return true;
    }
    void tone(int, int) override { ++tones_; }

    EditorModel::Step step() const { return step_; }
    bool ended() const { return ended_; }
    int tones() const { return tones_; }

  private:
    void checkWait(const ConsoleState& screen) {
        const std::string broken = testing::brokenConsoleInvariant(screen, false);
        if (!broken.empty()) fail(broken);
        if (model_.line.size() > kLineLimit) fail("the model's line is over the limit");
        if (screen.cursorColumn != model_.columnOf(model_.position)) {
            fail("cursor in column " + std::to_string(screen.cursorColumn) + ", edit position " +
                 std::to_string(model_.position) + " of " + std::to_string(model_.line.size()));
        }
        if (screen.displayMode == DisplayMode::text) {
            const CursorShape shape =
                model_.insertMode ? CursorShape::halfBlock : CursorShape::underline;
            if (!screen.hardwareCursorVisible || screen.hardwareCursorShape != shape) {
                fail("the text cursor not shown in the shape of the mode");
            }
        }
        if (tones_ != 2 * model_.refusals) fail("refusals and tones disagree");
    }

    std::deque<ScriptEvent> events_;
    EditorModel& model_;
    bool ended_ = false;
    EditorModel::Step step_ = EditorModel::Step::goesOn;
    int tones_ = 0;
};

// In the text mode the screen holds the line, ending at the cursor, and nothing else.
void checkScreen(const ConsoleState& state, const std::string& line) {
    const long width = state.lineWidth;
    const long end = (state.cursorRow - 1) * width + (state.cursorColumn - 1);
    const long start = end - static_cast<long>(line.size());
    if (start < 0) fail("the line runs above the screen");
    for (long cell = 0; cell < 25 * width; ++cell) {
        const std::uint8_t code = state
                                      .cells[static_cast<std::size_t>(cell / width)]
                                            [static_cast<std::size_t>(cell % width)]
                                      .code;
        const bool inLine = cell >= start && cell < end;
        const std::uint8_t expected =
            inLine ? static_cast<std::uint8_t>(line[static_cast<std::size_t>(cell - start)]) : ' ';
        if (code != expected)
            fail("the screen differs from the line at cell " + std::to_string(cell));
    }
}

}  // namespace
}  // namespace dishaim

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace dishaim;
    if (size < 3) return 0;
    const int modeChoice = data[0] % 3;
    EditorModel model;
    FuzzEditorPlatform platform(fuzzing::keysFromBytes(std::span(data + 3, size - 3)), model);
    testing::MemoryPictureFiles files;
    Console console(platform, files);
    startConsole(console, modeChoice == 1 ? 1 : 3);
    if (modeChoice == 2) setDisplayMode(console, 2, 1);
    const int row = 1 + data[1] % 24;
    const int column = 1 + data[2] % console.state.lineWidth;
    moveCursor(console, row, column);
    model.lineWidth = console.state.lineWidth;
    model.fieldColumn = column;

    try {
        const std::string line = editLine(console);
        if (platform.step() != EditorModel::Step::ends) fail("the line ended without Enter");
        if (line != model.line) fail("the line returned is not the model's");
        if (line.size() > kLineLimit) fail("a line over 255 characters");
        if (console.state.displayMode == DisplayMode::text) checkScreen(console.state, line);
    } catch (const BreakRequested&) {
        if (platform.step() != EditorModel::Step::breaks) fail("a break nobody pressed");
    } catch (const StopRequested&) {
        if (platform.ended()) fail("the editor went on after Enter or a break");
    }
    const std::string broken = testing::brokenConsoleInvariant(console.state, false);
    if (!broken.empty()) fail(broken);
    return 0;
}
