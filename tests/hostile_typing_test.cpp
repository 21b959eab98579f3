// Hostile typing at both of the program's prompts, the satellite's degrees and its side, on the
// graphics screen where the program asks them: overlong lines, every byte value, tab runs into
// the 255-character limit, numbers at and past the range, based numbers past 16 bits, stray and
// doubled quotes, commas anywhere, Escape, Backspace and the break key in mid-line. Each line
// must give the value the rules give, or the refusal ("?Redo from start", after "Overflow" for a
// number out of range) with the prompt again below it, or "*Break*"; nothing else.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "console/screen_text.h"
#include "console/text_output.h"
#include "satellite/satellite_entry.h"
#include "support/robustness_log.h"
#include "support/test_call_site.h"
#include "support/test_run.h"

namespace dishaim {
namespace {

enum class Result { value, redo, overflowRedo, userBreak };

struct Expected {
    Result result = Result::value;
    float number = 0.0f;  // at the degrees prompt
    std::string text;     // at the side prompt
};

Expected number(float value) {
    return {Result::value, value, {}};
}
Expected text(std::string value) {
    return {Result::value, 0.0f, std::move(value)};
}
const Expected kRedo = {Result::redo, 0.0f, {}};
const Expected kOverflow = {Result::overflowRedo, 0.0f, {}};
const Expected kBreak = {Result::userBreak, 0.0f, {}};

enum class Prompt { degrees, side };

const char* nameOf(Prompt prompt) {
    return prompt == Prompt::degrees ? "DEGREES" : "(E)AST OR (W)EST";
}

// Values the program cannot produce itself: what is left in a field nobody assigned.
constexpr float kUnassignedDegrees = 12345.0f;
const std::string kUnassignedSide = "unassigned";

struct PromptRun {
    RunOutcome outcome;
    Satellite satellite;
    ConsoleState screen;
    std::size_t tones = 0;
};

std::vector<TypedInput> script(const std::string& keys) {
    return testing::scriptInputs(keys);
}

std::vector<TypedInput> bytes(const std::string& typed) {
    std::vector<TypedInput> events;
    for (char c : typed) events.push_back({TypedKind::key, {static_cast<std::uint8_t>(c), 0}});
    return events;
}

// Asks for the satellite on the graphics screen as the map leaves it, the line typed at the
// chosen prompt and then Enter; the run stops at the next wait for a key.
PromptRun typeAtPrompt(Prompt prompt, const std::vector<TypedInput>& line) {
    testing::TestRun run([](Console& c, ProgramState& state) -> Task<> {
        state.satellite.satLongitude = kUnassignedDegrees;
        state.satellite.satSide = kUnassignedSide;
        testing::enterGraphicsScreen(c);
        co_await askSatellite(c, state.satellite);
    });
    if (prompt == Prompt::side) run.typeScript("99<enter>");
    run.script.insert(run.script.end(), line.begin(), line.end());
    run.type("\r");
    PromptRun typed;
    typed.outcome = run.runHeadless();
    typed.satellite = run.session.program().satellite();
    typed.screen = run.session.screen();
    typed.tones = run.tones.size();
    return typed;
}

std::string rowAboveCursor(const ConsoleState& screen, int rowsAbove) {
    const int row = screen.cursorRow - rowsAbove;
    if (row < 1) return "(no row)";
    return screenTextRows(screen)[static_cast<std::size_t>(row - 1)];
}

bool screenShows(const ConsoleState& screen, const std::string& text) {
    for (const std::string& row : screenTextRows(screen)) {
        if (row.find(text) != std::string::npos) return true;
    }
    return false;
}

void expectResult(Prompt prompt, const std::vector<TypedInput>& line, const Expected& expected) {
    const PromptRun run = typeAtPrompt(prompt, line);
    switch (expected.result) {
        case Result::value:
            // The side's value ends the step; the degrees' goes on to ask for the side.
            EXPECT_EQ(run.outcome.kind,
                      prompt == Prompt::side ? EndKind::orderly : EndKind::stopped)
                << run.outcome.report;
            if (prompt == Prompt::degrees) {
                EXPECT_EQ(run.satellite.satLongitude, expected.number);
                EXPECT_EQ(std::signbit(run.satellite.satLongitude), std::signbit(expected.number));
            } else {
                EXPECT_EQ(run.satellite.satSide, expected.text);
            }
            EXPECT_FALSE(screenShows(run.screen, "?Redo from start"));
            EXPECT_FALSE(screenShows(run.screen, "Overflow"));
            break;
        case Result::redo:
        case Result::overflowRedo: {
            EXPECT_EQ(run.outcome.kind, EndKind::stopped) << run.outcome.report;
            EXPECT_EQ(run.satellite.satLongitude,
                      prompt == Prompt::degrees ? kUnassignedDegrees : 99.0f);
            EXPECT_EQ(run.satellite.satSide, kUnassignedSide);
            // The prompt again on a fresh row, the refusal above it.
            EXPECT_EQ(rowAboveCursor(run.screen, 0), "?");
            EXPECT_EQ(run.screen.cursorColumn, 3);
            EXPECT_EQ(rowAboveCursor(run.screen, 1), "?Redo from start");
            const bool overflowShown = rowAboveCursor(run.screen, 2) == "Overflow";
            EXPECT_EQ(overflowShown, expected.result == Result::overflowRedo);
            break;
        }
        case Result::userBreak:
            EXPECT_EQ(run.outcome.kind, EndKind::userBreak);
            EXPECT_EQ(testing::exitStatusOf(run.outcome), 130);
            EXPECT_EQ(rowAboveCursor(run.screen, 1), "*Break*");
            EXPECT_EQ(run.screen.cursorColumn, 1);
            EXPECT_EQ(run.satellite.satSide, kUnassignedSide);
            break;
    }
}

struct HostileLine {
    const char* what;
    std::string keys;  // a key script
    Expected atDegrees;
    Expected atSide;
};

const std::string k300Ones(300, '1');
const std::string k255Ones(255, '1');

std::string tabs(int count) {
    std::string keys;
    for (int i = 0; i < count; ++i) keys += "<tab>";
    return keys;
}

// The degrees prompt's line starts in column 10 ("DEGREES? "), the side's in column 19: the tab
// stops leave room for 254 and 253 spaces, and then one or two characters more.
// clang-format off
const HostileLine kHostileLines[] = {
    {"300 ones (the line keeps 255)", k300Ones,               kOverflow,     text(k255Ones)},
    {"300 letters",                   std::string(300, 'W'),  kRedo,
                                      text(std::string(255, 'W'))},
    {"tabs to the limit, then 56",    tabs(40) + "56",        number(5.0f),  text("56")},
    {"tabs to the limit, then 567",   tabs(40) + "567",       number(5.0f),  text("56")},
    {"1E38",                          "1E38",                 number(1e38f), text("1E38")},
    {"1E39",                          "1E39",                 kOverflow,     text("1E39")},
    {"-1E39",                         "-1E39",                kOverflow,     text("-1E39")},
    {"1D-60",                         "1D-60",                number(0.0f),  text("1D-60")},
    {"&H10000",                       "&H10000",              kOverflow,     text("&H10000")},
    {"&HFFFF",                        "&HFFFF",               number(-1.0f), text("&HFFFF")},
    {"&O777777",                      "&O777777",             kOverflow,     text("&O777777")},
    {"&O177777",                      "&O177777",             number(-1.0f), text("&O177777")},
    {"an unmatched quote",            "\"W",                  kRedo,         text("W")},
    {"an unmatched quote after text", "W\"E",                 kRedo,         text("W\"E")},
    {"a doubled quote",               "\"\"",                 kRedo,         text("")},
    {"two doubled quotes",            "\"\"\"\"",             kRedo,         kRedo},
    {"a quoted pair",                 "\"a\"\"b\"",           kRedo,         kRedo},
    {"a quoted comma",                "\" W, E \"  ",         kRedo,         text(" W, E ")},
    {"a comma first",                 ",99",                  kRedo,         kRedo},
    {"a comma inside",                "9,9",                  kRedo,         kRedo},
    {"a comma last",                  "99,",                  kRedo,         kRedo},
    {"commas only",                   ",,,",                  kRedo,         kRedo},
    {"Escape mid-line",               "12<esc>34",            number(34.0f), text("34")},
    {"Escape at the end",             "W<esc>",               number(0.0f),  text("")},
    {"Backspace mid-line",            "123<bksp><bksp>4",     number(14.0f), text("14")},
    {"Backspace past the start",      "1<bksp><bksp><bksp>7", number(7.0f),  text("7")},
    {"Backspace after a move left",   "12<left><bksp>3",      number(3.0f),  text("3")},
    {"the break key mid-line",        "12<break>3",           kBreak,        kBreak},
    {"Ctrl+C mid-line",               "12<ctrl-c>3",          kBreak,        kBreak},
};
// clang-format on

TEST(HostileTyping, EachLineGivesItsValueItsRefusalOrABreak) {
    testing::CaseTally tally;
    for (const HostileLine& line : kHostileLines) {
        for (const Prompt prompt : {Prompt::degrees, Prompt::side}) {
            SCOPED_TRACE(std::string(line.what) + " at " + nameOf(prompt));
            tally.begin();
            expectResult(prompt, script(line.keys),
                         prompt == Prompt::degrees ? line.atDegrees : line.atSide);
            tally.end();
        }
    }
    testing::logRobustness(
        "Hostile lines at both prompts (300 characters, tab runs to the "
        "limit, 1E38, 1E39, -1E39, 1D-60, &H10000, &O777777, quotes, commas "
        "everywhere, Escape, Backspace, the break key)",
        tally, "all gave the value, the refusal or *Break* the rules give");
}

TEST(HostileTyping, TabRunsStopBelowTheLimitWithTheirRefusals) {
    // Eight refused tabs and one refused character each sound the two tones.
    for (const Prompt prompt : {Prompt::degrees, Prompt::side}) {
        const std::string extra = prompt == Prompt::degrees ? "56" : "567";
        const PromptRun run = typeAtPrompt(prompt, script(tabs(40) + extra));
        EXPECT_EQ(run.tones, 2u * 9u) << nameOf(prompt);
    }
}

// What a line of one key gives, by the rules: the keys that edit or are refused leave the line
// empty (0, the empty text), Tab and the space are blanks; a number takes a digit, or reads 0
// from a lone sign, point, type mark, exponent letter or ampersand; a text takes any character
// but the comma, and a lone quote opens an empty text.
Expected singleKeyExpected(Prompt prompt, int code) {
    if (code == 3) return kBreak;
    const bool leavesLineEmpty = code == 2 || code == 5 || code == 6 || code == 8 || code == 10 ||
                                 code == 11 || code == 12 || code == 13 || code == 14 ||
                                 code == 18 || code == 27 || code == 28 || code == 29 ||
                                 code == 30 || code == 31 || code == 127;
    const bool blank = leavesLineEmpty || code == 9 || code == ' ';
    if (prompt == Prompt::degrees) {
        if (blank) return number(0.0f);
        if (code >= '0' && code <= '9') return number(static_cast<float>(code - '0'));
        const std::string readsZero = "+-.%!#EeDd&";
        if (readsZero.find(static_cast<char>(code)) != std::string::npos) return number(0.0f);
        return kRedo;
    }
    if (blank || code == '"') return text("");
    if (code == ',') return kRedo;
    return text(std::string(1, static_cast<char>(code)));
}

TEST(HostileTyping, EveryByteValueAloneOnALine) {
    testing::CaseTally tally;
    for (int code = 1; code <= 255; ++code) {
        for (const Prompt prompt : {Prompt::degrees, Prompt::side}) {
            SCOPED_TRACE("byte " + std::to_string(code) + " at " + nameOf(prompt));
            tally.begin();
            expectResult(prompt, bytes(std::string(1, static_cast<char>(code))),
                         singleKeyExpected(prompt, code));
            tally.end();
        }
    }
    testing::logRobustness("Every byte value 1-255 typed alone at both prompts", tally,
                           "all gave the value, the refusal or *Break* the rules give");
}

TEST(HostileTyping, EveryByteValueInOneLine) {
    // Everything from 1 to 255 but Ctrl+C and Enter: the editing codes act on the line as they
    // come, and what remains holds letters for a number and a comma for a text.
    std::string line;
    for (int code = 1; code <= 255; ++code) {
        if (code != 3 && code != 13) line += static_cast<char>(code);
    }
    for (const Prompt prompt : {Prompt::degrees, Prompt::side}) {
        SCOPED_TRACE(nameOf(prompt));
        expectResult(prompt, bytes(line), kRedo);
    }
}

}  // namespace
}  // namespace dishaim
