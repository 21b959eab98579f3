/*
 * Checks how a console line is read as a number or a text, by typing keys into a scripted run and
 * looking at the value and the screen left behind. `readNumber` and `readText` place the cursor
 * and a label, then hand the actual read to `readLine`, which runs it as the whole program and
 * gathers the result in an `Input`. The keys are queued before the run starts, and the screen is
 * taken after it ends, so the expected rows include what refused lines left there.
 */
#include "console/line_input.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "console/errors.h"
#include "console/text_output.h"
#include "support/screen_rows.h"
#include "support/test_run.h"

namespace dishaim {
namespace {

using testing::rowText;
using testing::TestRun;

// One line read by `read` (a number or a text) after `setUp`, the keys of `script` typed ahead.
template <typename Value>
struct Input {
    // Stays zero or empty when a break ends the read, since nothing is assigned then.
    Value value{};
    bool brokeOff = false;  // Ctrl+C or the break key ended it
    RunOutcome outcome;
    std::size_t inputsLeft = 0;
    ConsoleState screen;
};

template <typename Value>
Input<Value> readLine(std::string_view script, std::function<void(Console&)> setUp,
                      std::function<Task<Value>(Console&)> read) {
    Input<Value> input;
    // `input` is captured by reference, which holds because the run finishes before `readLine`
    // returns.
    TestRun run([&input, setUp, read](Console& console, ProgramState&) -> Task<> {
        // Calling an empty `std::function` would throw, so a missing set-up is skipped.
        if (setUp) setUp(console);
        try {
            input.value = co_await read(console);
        } catch (const BreakRequested&) {
            input.brokeOff = true;
        }
    });
    run.typeScript(script);
    input.outcome = run.run();
    input.inputsLeft = run.session.queuedInputs();
    input.screen = run.session.screen();
    return input;
}

// A number read after `prompt` and "? ", from row `row` where `label` stands.
Input<float> readNumber(std::string_view script, std::string prompt = "", int row = 1,
                        std::string label = "") {
    return readLine<float>(
        script,
        [row, label](Console& console) {
            // Only the row is set; the label then moves the cursor along it, so the question
            // follows on the same row.
            console.state.cursorRow = row;
            writeText(console, label);
        },
        [prompt](Console& console) { return inputNumber(console, prompt); });
}

Input<std::string> readText(std::string_view script, int row, std::string label) {
    return readLine<std::string>(
        script,
        [row, label](Console& console) {
            console.state.cursorRow = row;
            writeText(console, label);
        },
        [](Console& console) { return inputText(console, ""); });
}

TEST(InputNumber, TypedDigitsWithSpacesRead101) {
    const Input<float> t = readNumber("1 0 1<enter>", "", 3, "DEGREES");
    EXPECT_EQ(t.value, 101.0f);
    EXPECT_EQ(t.outcome.kind, EndKind::orderly);
    EXPECT_EQ(rowText(t.screen, 3), "DEGREES? 1 0 1");
    EXPECT_EQ(t.screen.cursorRow, 4);
    EXPECT_EQ(t.screen.cursorColumn, 1);
    EXPECT_EQ(t.inputsLeft, 0u);
}

TEST(InputNumber, InvalidAndOverflowingLinesAreAskedAgain) {
    // clang-format off
    const struct {
        // 1E39 is beyond the largest single, about 3.4E38, and &H10000 is 65536, one more than 16
        // bits hold; both show "Overflow" before the redo message. A comma is refused even with
        // nothing after it, as in "5,".
        const char* script;
        float value;
        std::vector<std::string> rows;  // from row 3 on
    } cases[] = {
        {"ABC<enter>7<enter>",              7.0f,
         {"DEGREES? ABC", "?Redo from start", "? 7", ""}},
        {"1E39<enter><enter>",              0.0f,
         {"DEGREES? 1E39", "Overflow", "?Redo from start", "?", ""}},
        {"&H10000<enter>-2<enter>",        -2.0f,
         {"DEGREES? &H10000", "Overflow", "?Redo from start", "? -2", ""}},
        {"1,2<enter>5,<enter>99<enter>",   99.0f,
         {"DEGREES? 1,2", "?Redo from start", "? 5,", "?Redo from start", "? 99", ""}},
        {"<enter>",                         0.0f,
         {"DEGREES?", ""}},
        {"-12.5e1<enter>",               -125.0f,
         {"DEGREES? -12.5e1", ""}},
    };
    // clang-format on
    for (const auto& c : cases) {
        const Input<float> t = readNumber(c.script, "", 3, "DEGREES");
        EXPECT_EQ(t.value, c.value) << c.script;
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            EXPECT_EQ(rowText(t.screen, 3 + static_cast<int>(i)), c.rows[i])
                << c.script << " row " << 3 + i;
        }
        // The last expected row is the empty one where the cursor lands: four rows from row 3 end
        // at row 6, which is 2 + 4.
        EXPECT_EQ(t.screen.cursorRow, 2 + static_cast<int>(c.rows.size())) << c.script;
        EXPECT_EQ(t.screen.cursorColumn, 1) << c.script;
    }
}

TEST(InputNumber, PromptComesAgainWithEveryNewLine) {
    // "N" is passed as the prompt and so returns after the redo message, unlike a label written
    // beforehand, which appears once.
    const Input<float> t = readNumber("x<enter>4<enter>", "N");
    EXPECT_EQ(t.value, 4.0f);
    EXPECT_EQ(rowText(t.screen, 1), "N? x");
    EXPECT_EQ(rowText(t.screen, 2), "?Redo from start");
    EXPECT_EQ(rowText(t.screen, 3), "N? 4");
}

TEST(InputText, ReadsTextsAndAsksAgainAfterAComma) {
    // clang-format off
    const struct {
        // Blanks around a bare text are dropped, while quotes keep both the comma and the trailing
        // blank as part of the text.
        const char* script;
        const char* text;
        std::vector<std::string> rows;
    } cases[] = {
        {" e <enter>",         "e",     {"(E)AST OR (W)EST?  e", ""}},
        {"E,W<enter>W<enter>", "W",     {"(E)AST OR (W)EST? E,W", "?Redo from start", "? W", ""}},
        {"\"a, b \"<enter>",   "a, b ", {"(E)AST OR (W)EST? \"a, b \"", ""}},
        {"<enter>",            "",      {"(E)AST OR (W)EST?", ""}},
    };
    // clang-format on
    for (const auto& c : cases) {
        const Input<std::string> t = readText(c.script, 10, "(E)AST OR (W)EST");
        EXPECT_EQ(t.value, c.text) << c.script;
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            EXPECT_EQ(rowText(t.screen, 10 + static_cast<int>(i)), c.rows[i])
                << c.script << " row " << 10 + i;
        }
    }
}

TEST(InputNumber, RedoAtTheBottomScrollsTheScreen) {
    // Each of the three line ends on row 24 scrolls by one: after "A", after the redo message and
    // after "3". So "? A" climbs from row 24 to row 21.
    const Input<float> t = readNumber("A<enter>3<enter>", "", 24);
    EXPECT_EQ(t.value, 3.0f);
    EXPECT_EQ(rowText(t.screen, 21), "? A");
    EXPECT_EQ(rowText(t.screen, 22), "?Redo from start");
    EXPECT_EQ(rowText(t.screen, 23), "? 3");
    EXPECT_EQ(rowText(t.screen, 24), "");
    EXPECT_EQ(t.screen.cursorRow, 24);
}

TEST(InputNumber, BreakWhileTypingEndsTheInput) {
    // No Enter follows the digits, so the break arrives in mid-line and what was typed stays on
    // the row.
    const Input<float> t = readNumber("12<break>");
    EXPECT_TRUE(t.brokeOff);
    EXPECT_EQ(rowText(t.screen, 1), "? 12");
}

}  // namespace
}  // namespace dishaim
