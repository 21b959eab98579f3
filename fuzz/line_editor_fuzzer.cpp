// Fuzz target: the line editor fed arbitrary keys, one a wait, in the 80- and 40-column text
// modes and the graphics mode, from any start position on rows 1-24 (line input always starts
// below a line end, so never on row 25).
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
#include <optional>
#include <span>
#include <string>

#include "console/console.h"
#include "console/errors.h"
#include "console/key_codes.h"
#include "console/line_editor.h"
#include "console/text_output.h"
#include "fuzz_keys.h"
#include "support/console_invariants.h"
#include "support/test_call_site.h"
#include "support/test_run.h"

namespace dishaim {
namespace {

// A typed character may bring the line to exactly this length; a tab must leave it shorter. The
// model and the final checks share the value.
constexpr std::size_t kLineLimit = 255;

// The abort is what makes the fuzzing engine record the current input as a failure.
[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "line editor: %s\n", what.c_str());
    std::abort();
}

// The editor as its rules describe it.
struct EditorModel {
    std::string line;
    // Index from 0 into the line, kept within 0 to line.size(); at line.size() a typed character
    // is appended.
    std::size_t position = 0;
    bool insertMode = false;
    int lineWidth = 80;
    int fieldColumn = 1;
    // Running count over the whole run, never reset, because atWait compares it with all tones
    // heard so far.
    int refusals = 0;

    // Counts on from the 1-based start column and wraps at the screen width: start column 70,
    // width 80 and index 15 give (69 + 15) % 80 + 1 = 5, on the next row.
    int columnOf(std::size_t index) const {
        return static_cast<int>((static_cast<std::size_t>(fieldColumn - 1) + index) %
                                static_cast<std::size_t>(lineWidth)) +
               1;
    }

    enum class Step { goesOn, ends, breaks };

    // Returns false and changes nothing when the line would outgrow the limit. Overwriting inside
    // a full line is still accepted, since it adds no length.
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

    // Applies one key to the model in up to three stages: an extended key becomes a control code,
    // some codes end insert mode, then the code acts.
    Step take(const KeyPress& key) {
        int code = key.code;
        // Code 0 marks an extended key. Mapping it to a control code lets cursor left and code 29,
        // for instance, share one path; an unlisted scan code is refused and leaves insert mode as
        // it was.
        if (code == 0) {
            switch (key.scanCode) {
                case pc_keys::kScanLeft:
                    code = 29;
                    break;
                case pc_keys::kScanRight:
                    code = 28;
                    break;
                case pc_keys::kScanEnd:
                    code = 14;
                    break;
                case pc_keys::kScanInsert:
                    code = 18;
                    break;
                case pc_keys::kScanDelete:
                    code = 127;
                    break;
                case pc_keys::kScanCtrlEnd:
                    code = 5;
                    break;
                case pc_keys::kScanCtrlPageDown:
                    code = 1;
                    break;
                default:
                    ++refusals;
                    return Step::goesOn;
            }
        }
        // These keys switch insert mode off even when they move or delete nothing, such as cursor
        // left at position 0. Backspace, delete, tab and ordinary characters keep it.
        switch (code) {
            case pc_keys::kEnter:
            case pc_keys::kCtrlC:
            case pc_keys::kEscape:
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
            case pc_keys::kEnter:
                return Step::ends;
            case pc_keys::kCtrlC:
                return Step::breaks;
            case pc_keys::kEscape:
                line.clear();
                position = 0;
                break;
            case pc_keys::kBackspace:
                // The position steps back first, so the character to its left goes: "abc" at
                // position 2 becomes "ac" at position 1. At position 0 nothing happens, and no
                // refusal is counted.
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
                // Cuts from the edit position to the end, so the position becomes the end of the
                // line.
                line.resize(position);
                break;
            case 18:
                insertMode = !insertMode;
                break;
            case pc_keys::kTab: {
                // Tab stops are the columns divisible by 8, and a tab moves by 1 to 8: column 1
                // needs 7 spaces to reach 8, while column 8 needs 8 to reach 16.
                const std::size_t spaces = static_cast<std::size_t>(8 - columnOf(position) % 8);
                // Length after the tab. With 10 characters, position 4 and 5 spaces, inserting
                // gives 15, but overwriting stays at max(10, 9) = 10.
                const std::size_t length =
                    insertMode ? line.size() + spaces : std::max(line.size(), position + spaces);
                // A tab is accepted or refused as a whole. A line already at 255 refuses it even
                // where it would just overwrite.
                if (length >= kLineLimit) {
                    ++refusals;
                } else {
                    // The result of enter needs no check, as the length test above leaves room for
                    // every space. Outside insert mode the spaces replace existing characters.
                    for (std::size_t i = 0; i < spaces; ++i) enter(' ');
                }
                break;
            }
            // These codes are refused without touching line, position or insert mode; control
            // codes with no case here go into the line as characters.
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

// Hands the keys to the editor one a wait, telling the model of each as it goes, and checks every
// wait against the model.
class EditorWatch {
  public:
    EditorWatch(EditorModel& model, const std::vector<testing::ToneHeard>& tones)
        : model_(model), tones_(tones) {}

    // Checks the effect of the earlier keys first, then gives the model the key about to be
    // delivered. The other order would compare the screen with a model one key ahead.
    void atWait(const ConsoleState& screen, WaitKind wait, std::deque<testing::PollInput>& keys) {
        if (wait != WaitKind::keyAtLineEditor) fail("a wait that is not the editor's");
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
        // Both totals are cumulative, so 3 refusals need exactly 6 tones; a missing or extra tone
        // shows at the next wait.
        if (static_cast<int>(tones_.size()) != 2 * model_.refusals) {
            fail("refusals and tones disagree");
        }
        // The key this wait is given.
        if (keys.empty() || !keys.front()) return;
        const TypedInput& input = *keys.front();
        // The break key bypasses the model and leaves its line unchanged. The entry is just read
        // here, not removed from the queue.
        step_ =
            input.kind == TypedKind::breakKey ? EditorModel::Step::breaks : model_.take(input.key);
        if (step_ != EditorModel::Step::goesOn) ended_ = true;
    }

    EditorModel::Step step() const { return step_; }
    bool ended() const { return ended_; }

  private:
    EditorModel& model_;
    const std::vector<testing::ToneHeard>& tones_;
    bool ended_ = false;
    EditorModel::Step step_ = EditorModel::Step::goesOn;
};

// What the editor gave back.
struct Edited {
    std::string line;
    bool brokeOff = false;
};

// In the text mode the screen holds the line, ending at the cursor, and nothing else.
void checkScreen(const ConsoleState& state, const std::string& line) {
    const long width = state.lineWidth;
    // Cells count from 0, row by row, and end is the cell under the cursor: row 3, column 5 at
    // width 80 gives 164. The start is counted back from there because a long line begun low on
    // the screen scrolls.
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
    // The first three bytes choose mode, row and column; the rest become keys.
    const int modeChoice = data[0] % 3;
    const int row = 1 + data[1] % 24;
    const std::uint8_t columnChoice = data[2];
    // Declared before the run because its body fills them by reference.
    EditorModel model;
    Edited edited;
    testing::TestRun run(
        [&](Console& console, ProgramState&) -> Task<> {
            if (modeChoice == 2) testing::enterGraphicsScreen(console);
            // The width is read after any switch to graphics, so the column fits the mode: byte
            // 200 gives column 41 at width 80 but 1 at width 40.
            const int column = 1 + columnChoice % console.state.lineWidth;
            moveCursor(console, row, column, testing::kTestSite);
            model.lineWidth = console.state.lineWidth;
            model.fieldColumn = column;
            // Catching the break here lets the run end as orderly; brokeOff then tells it apart
            // from Enter.
            try {
                edited.line = co_await editLine(console);
            } catch (const BreakRequested&) {
                edited.brokeOff = true;
            }
        },
        testing::noPictureFiles(), modeChoice == 1 ? 1 : 3);
    const std::vector<TypedInput> keys = fuzzing::keysFromBytes(std::span(data + 3, size - 3));
    run.script.assign(keys.begin(), keys.end());
    EditorWatch watch(model, run.tones);
    const RunOutcome outcome = run.runPollByPoll([&](const ConsoleState& screen, WaitKind wait) {
        watch.atWait(screen, wait, run.pollInputs);
    });

    const ConsoleState& screen = run.session.screen();
    switch (outcome.kind) {
        case EndKind::orderly:
            if (edited.brokeOff) {
                if (watch.step() != EditorModel::Step::breaks) fail("a break nobody pressed");
                break;
            }
            if (watch.step() != EditorModel::Step::ends) fail("the line ended without Enter");
            if (edited.line != model.line) fail("the line returned is not the model's");
            if (edited.line.size() > kLineLimit) fail("a line over 255 characters");
            if (screen.displayMode == DisplayMode::text) checkScreen(screen, edited.line);
            break;
        // Running out of keys in mid-line is a valid end, unless the model had already seen Enter
        // or a break.
        case EndKind::stopped:
            if (watch.ended()) fail("the editor went on after Enter or a break");
            break;
        default:
            fail("the editor ended the run: " + outcome.report);
    }
    // Repeated here because the last key takes effect after the last wait, where atWait no longer
    // looks.
    const std::string broken = testing::brokenConsoleInvariant(screen, false);
    if (!broken.empty()) fail(broken);
    return 0;
}
