/*
 * Runs the whole program from scripted keys and checks the text that spokenScreenLines makes of
 * the screen left at the end. The first test demands the exact lines in order, while the second
 * looks for chosen lines within busier screens. Both turn the line lists into one newline-ended
 * string before comparing.
 */
#include "platform/display/screen_speech.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_run.h"

namespace dishaim {
namespace {

using testing::TestRun;

// Each call starts a new run, so no case inherits a screen or typed keys from another.
std::vector<std::string> spokenAfter(const char* keys) {
    TestRun run(testing::pictureFilesIn(DISHAIM_ASSETS_DIR));
    run.typeScript(keys);
    run.run();
    return spokenScreenLines(run.session.screen());
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

TEST(ScreenSpeech, ReadsTheWordsOfEveryScreen) {
    struct Case {
        const char* what;
        const char* keys;
        std::vector<std::string> lines;  // exactly these, in this order
    };
    // clang-format off
    const Case cases[] = {
        {"the map: its readouts and legend, none of its lines",
         "abc<idle>",
         {"LATITUDE 60.00", "LONGITUDE 100.00",
          "ARROWS MOVE 8 2 4 6 FAST CTRL-V/ALT-U BLOW UP ENTER ACCEPT"}},
        {"the blow-up view",
         "abc<ctrl-v><idle>",
         {"LATITUDE 54.86", "LONGITUDE 100.00"}},
        {"the satellite's longitude asked on the map",
         "abc<idle><enter>",
         {"LATITUDE 60.00", "LONGITUDE 100.00",
          "ENTER SATELLITE LONGITUDE (IF DATA IS UNKNOWN JUST TAP RETURN)", "DEGREES?",
          "ARROWS MOVE 8 2 4 6 FAST CTRL-V/ALT-U BLOW UP ENTER ACCEPT"}},
        {"the results",
         "abc<enter>99<enter>W<enter>",
         {"E.S. LATITUDE 60 N", "E.S. LONGITUDE 100 W", "SAT. LONGITUDE 99 W",
          "AZMUTH EQUALS 178.8", "ELEVATION EQUALS 21.9", "CALCULATE ANOTHER (Y/N) ?"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Comparing joined text checks wording, order and line count at once, and a failure prints
        // both screens whole.
        EXPECT_EQ(joined(spokenAfter(c.keys)), joined(c.lines)) << c.what;
    }
}

TEST(ScreenSpeech, PartsTheGuideAtItsFrameAndReadsSpeltHeadingsAsWords) {
    // The newline put in front lets the first line match too: a wanted text with a newline on both
    // sides is found only as a complete line, never as part of a longer one.
    const std::string guide = "\n" + joined(spokenAfter("abc<enter><enter>"));
    for (const char* line : {"\nSATELLITE GUIDE AS OF APRIL 1986\n", "\nSPACENET 2 69 W\n",
                             "\nSBS 2 97 W\n", "\n* MORELOS 1 113.5 W\n", "\nDEGREES?\n"}) {
        EXPECT_NE(guide.find(line), std::string::npos) << line << " in\n" << guide;
    }
    // U+2551 is the double vertical box-drawing character, so the frame must not leak into the
    // speech.
    EXPECT_EQ(guide.find("\u2551"), std::string::npos) << guide;

    // An empty script leaves the run at the title. These texts have no leading newline, so they
    // may also end a longer line.
    const std::string title = joined(spokenAfter(""));
    for (const char* line : {"SATELLITE DISH\n", "AIMING AID\n", "PRESS ANY KEY\n"}) {
        EXPECT_NE(title.find(line), std::string::npos) << line << " in\n" << title;
    }
    const std::string closing = joined(spokenAfter("abc<enter>99<enter>W<enter>n"));
    EXPECT_NE(closing.find("THANK YOU FOR USING DISHAIM\n"), std::string::npos) << closing;
}

}  // namespace
}  // namespace dishaim
