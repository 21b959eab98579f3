/*
 * Drives the map step with typed keys and checks where its cursor stops, which keys end it, what
 * the readouts show and what it leaves in display memory. MapFixture plays the start-up, hands
 * control to navigateMap and keeps the exit it returns; the tests then read cursor, screen and
 * input queue from the finished session. Keys are queued before the run starts, so a case is a
 * whole script and has to end with a key that leaves the map. Moves start at pixel (331, 30),
 * which stands for latitude 60 and longitude 100, and the expected positions are counted from
 * there.
 */
#include "location/map_navigation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "console/graphics.h"
#include "console/screen_text.h"
#include "support/map_keys.h"
#include "support/picture_fixtures.h"
#include "support/screen_rows.h"

namespace dishaim {
namespace {

using pc_keys::kScanDown;
using pc_keys::kScanLeft;
using pc_keys::kScanRight;
using pc_keys::kScanUp;
using testing::image;
using testing::Keys;
using testing::repeatExtended;
using testing::repeatText;
using testing::screenRow;
using testing::StepAfterStartUp;
using testing::TestRun;

// A map of stripes and dots, so that the cursor's exclusive-or has something to work against.
std::vector<std::uint8_t> busyMap() {
    std::vector<std::uint8_t> data(16384);
    for (std::size_t i = 0; i < data.size(); ++i) {
        // Neighbouring bytes differ by 37 modulo 256, and i / 80 adds one more after every 80
        // bytes, so the pattern does not simply repeat after 256. Byte 79 is 2923 & 0xFF = 107,
        // byte 80 is 2961 & 0xFF = 145.
        data[i] = static_cast<std::uint8_t>((i * 37 + i / 80) & 0xFF);
    }
    return data;
}

// What the step before leaves that the map must not depend on.
using BeforeTheMap = std::function<void(Console&, ProgramState&)>;

// The program started, the map file written, then the map steered by the keys that follow the
// start-up's three.
struct MapFixture {
    // The map defaults to zeros so that text rows can be read back from the screen. The before
    // hook runs after the start-up and ahead of navigateMap.
    explicit MapFixture(std::vector<std::uint8_t> map = std::vector<std::uint8_t>(16384, 0),
                        BeforeTheMap before = {})
        : started([this, before](Console& console, ProgramState& programState) -> Task<> {
              // Calling an empty std::function would throw, and the default hook is empty.
              if (before) before(console, programState);
              // Written through the captured this during the run, so a fixture must stay at its
              // address and not be copied or moved once built.
              exit = co_await navigateMap(console, programState.cursor, programState.sprites);
          }) {
        // The file has to exist before the run reaches navigateMap. Nothing runs yet here: the run
        // starts in navigate() or in the test itself.
        started.pictures.writeImage("USA.OVL", image(std::move(map)));
    }
    // Typed ahead.
    MapExit navigate(const Keys& keys) {
        keys(run());
        outcome = run().run();
        // exit starts out as accepted, so a run that broke off inside the map would look like
        // Enter. The orderly end rules that out.
        EXPECT_EQ(outcome.kind, EndKind::orderly) << outcome.report;
        return exit;
    }
    TestRun& run() { return started.run; }
    const ConsoleState& screen() { return run().session.screen(); }
    const MapCursor& cursor() { return run().session.program().cursor(); }
    std::string row(int number) { return screenRow(screen(), number); }

    MapExit exit = MapExit::accepted;
    RunOutcome outcome;
    // Declared last, so that it is built after exit, which its lambda writes, and destroyed before
    // it.
    StepAfterStartUp started;
};

// A readout as the screen shows it: columns 1-14 blank on a blank map, then the six characters.
std::string readoutRow(const char* readout) {
    return std::string(14, ' ') + readout;
}

// Arrows move by one pixel and digits by ten. A digit too close to a limit does nothing instead of
// going part of the way: from row 30 fourteen presses of 2 give 170 and the other six are ignored,
// while the arrow still gets to 178. Sideways the limits are 118 and 615.
TEST(MapNavigation, MovesStopAtTheirLimits) {
    struct Case {
        const char* what;
        Keys keys;
        float x, y;
    };
    // clang-format off
    const Case cases[] = {
        {"up at the top does nothing", [](auto& p) { p.typeExtended(kScanUp); },
         331,  30},
        {"8 at the top does nothing", [](auto& p) { p.type("8"); },
         331,  30},
        {"down reaches 178", [](auto& p) { repeatExtended(p, kScanDown, 148); },
         331, 178},
        {"down stops at 178", [](auto& p) { repeatExtended(p, kScanDown, 160); },
         331, 178},
        {"2 stops short at 170", [](auto& p) { repeatText(p, "2", 20); },
         331, 170},
        {"2 at 168 does nothing",
         [](auto& p) {
             // 30 + 138 = 168, from where 2 would land exactly on 178. The digit's limit is
             // strict, so the row stays.
             repeatExtended(p, kScanDown, 138);
             p.type("2");
         },
         331, 168},
        {"2 at 167 still moves",
         [](auto& p) {
             // One row higher, at 167, the same key is accepted and gives 177.
             repeatExtended(p, kScanDown, 137);
             p.type("2");
         },
         331, 177},
        {"8 at 40 does nothing, up still moves",
         [](auto& p) {
             // Row 40: 8 would land exactly on 30 and is refused, but the single step up gives 39.
             repeatExtended(p, kScanDown, 10);
             p.type("8");
             p.typeExtended(kScanUp);
         },
         331,  39},
        {"8 at 41 moves",
         [](auto& p) {
             repeatExtended(p, kScanDown, 11);
             p.type("8");
         },
         331,  31},
        {"up reaches 30",
         [](auto& p) {
             // Row 40 after the coarse step, so ten presses reach 30 and the last two must be
             // ignored.
             p.type("2");
             repeatExtended(p, kScanUp, 12);
         },
         331,  30},
        {"left reaches 118 and stops", [](auto& p) { repeatExtended(p, kScanLeft, 220); },
         118,  30},
        {"4 stops short at 121", [](auto& p) { repeatText(p, "4", 30); },
         121,  30},
        {"4 at 128 does nothing",
         [](auto& p) {
             // 331 - 203 = 128, exactly ten from the left limit; the case for 6 below stands in
             // the same way at 331 + 274 = 605.
             repeatExtended(p, kScanLeft, 203);
             p.type("4");
         },
         128,  30},
        {"right reaches 615 and stops", [](auto& p) { repeatExtended(p, kScanRight, 300); },
         615,  30},
        {"6 stops short at 611", [](auto& p) { repeatText(p, "6", 30); },
         611,  30},
        {"6 at 605 does nothing",
         [](auto& p) {
             repeatExtended(p, kScanRight, 274);
             p.type("6");
         },
         605,  30},
        {"the letters H P K M share the arrows' codes",
         [](auto& p) {
             // The arrows' scan codes 72, 75, 77 and 80 are also the character codes of H, K, M
             // and P. Five down and two up give row 33, four right and one left give column 334.
             repeatText(p, "P", 5);
             repeatText(p, "H", 2);
             repeatText(p, "M", 4);
             p.type("K");
         },
         334,  33},
        {"Alt+M (extended 50) moves like 2", [](auto& p) { p.typeExtended(50); },
         331,  40},
        {"digits", [](auto& p) { p.type("228664"); },
         341,  40},
        {"other keys change nothing",
         [](auto& p) {
             // The literal is split because the a would otherwise be taken as a further digit of
             // the hexadecimal escape.
             p.type("\x1b" "ax5 ");
             p.typeExtended(pc_keys::kScanF1);
         },
         331,  30},
    };
    // clang-format on
    for (const Case& c : cases) {
        // A new program for each case, so that no position carries over.
        MapFixture map;
        const MapExit exit = map.navigate([&](auto& p) {
            c.keys(p);
            p.type("\r");
        });
        EXPECT_EQ(exit, MapExit::accepted) << c.what;
        // Whole-pixel steps are exact in a float, so plain equality will do.
        EXPECT_EQ(map.cursor().cursorX, c.x) << c.what;
        EXPECT_EQ(map.cursor().cursorY, c.y) << c.what;
    }
}

TEST(MapNavigation, EndsWithEnterOrTheBlowUpKey) {
    struct Case {
        const char* what;
        Keys keys;
        MapExit exit;
    };
    // clang-format off
    const Case cases[] = {
        {"Enter", [](auto& p) { p.type("\r"); },
         MapExit::accepted},
        {"Ctrl+M gives code 13", [](auto& p) { p.type("\x0d"); },
         MapExit::accepted},
        {"Alt+= (extended 13) counts by its last character", [](auto& p) { p.typeExtended(13); },
         MapExit::accepted},
        {"Ctrl+V", [](auto& p) { p.type("\x16"); },
         MapExit::blowUpRequested},
        {"Alt+U (extended 22)", [](auto& p) { p.typeExtended(22); },
         MapExit::blowUpRequested},
        {"after moves and idle passes",
         [](auto& p) {
             p.type("2");
             p.idle(2);
             // Escape does not end the map, so the script goes on to the extended 22.
             p.type("\x1b");
             p.typeExtended(22);
         },
         MapExit::blowUpRequested},
    };
    // clang-format on
    for (const Case& c : cases) {
        MapFixture map;
        const MapExit exit = map.navigate([&](auto& p) {
            c.keys(p);
            p.type("z");  // must stay in the queue
        });
        EXPECT_EQ(exit, c.exit) << c.what;
        // One input left is the z alone. None would mean that the map read beyond its exit key,
        // more that it ended too soon.
        EXPECT_EQ(map.run().session.queuedInputs(), 1u) << c.what << ": keys after the exit";
    }
}

TEST(MapNavigation, FirstReadoutsAtRowsOneAndTwoFromColumnFifteen) {
    MapFixture map;
    map.navigate([](auto& p) {
        // The readouts belong to a pass without a key. With Enter waiting at once the map ends
        // before printing them, which the reload test below relies on.
        p.idle();
        p.type("\r");
    });
    EXPECT_EQ(map.row(1), readoutRow(" 60.00"));
    EXPECT_EQ(map.row(2), readoutRow("100.00"));
    EXPECT_EQ(map.row(3), "");
    // Printing the second readout has moved the text cursor on to the start of the next line.
    EXPECT_EQ(map.screen().cursorRow, 3);
    EXPECT_EQ(map.screen().cursorColumn, 1);
}

// The map spans 40 degrees of latitude over 148 rows and 70 degrees of longitude over 497 columns.
// A coarse step is thus about 2.70 degrees down or 1.41 degrees sideways, so 2 and 6 turn 60 and
// 100 into 57.30 and 98.59. Longitude falls towards the east.
TEST(MapNavigation, ReadoutsAreRunningSumsThatShowTheMapEdges) {
    struct Case {
        const char* what;
        Keys keys;
        const char* latitude;
        const char* longitude;
    };
    // clang-format off
    const Case cases[] = {
        {"west edge by coarse and fine moves",
         [](auto& p) {
             // 21 * 10 + 3 = 213 columns, from 331 to the limit at 118. The east case needs 28 *
             // 10 + 4 = 284, the south case 14 * 10 + 8 = 148 rows.
             repeatText(p, "4", 21);
             repeatExtended(p, kScanLeft, 3);
         },
         " 60.00", "130.00"},
        {"east edge",
         [](auto& p) {
             repeatText(p, "6", 28);
             repeatExtended(p, kScanRight, 4);
         },
         " 60.00", " 60.00"},
        {"south edge",
         [](auto& p) {
             repeatText(p, "2", 14);
             repeatExtended(p, kScanDown, 8);
         },
         " 20.00", "100.00"},
        {"north edge after a trip south",
         [](auto& p) {
             // Down to row 67, back to 47 by two coarse steps, then 17 of the 30 fine ones reach
             // row 30. The 13 refused presses must not change the sum either.
             repeatText(p, "2", 3);
             repeatExtended(p, kScanDown, 7);
             repeatText(p, "8", 2);
             repeatExtended(p, kScanUp, 30);
         },
         " 60.00", "100.00"},
        {"ten fine moves and one coarse back",
         [](auto& p) {
             repeatExtended(p, kScanRight, 10);
             p.type("4");
         },
         " 60.00", "100.00"},
        {"one step each way", [](auto& p) { p.type("26"); },
         " 57.30", " 98.59"},
    };
    // clang-format on
    for (const Case& c : cases) {
        MapFixture map;
        map.navigate([&](auto& p) {
            c.keys(p);
            // A pass after the last move, so that the rows show the final position.
            p.idle();
            p.type("\r");
        });
        EXPECT_EQ(map.row(1), readoutRow(c.latitude)) << c.what;
        EXPECT_EQ(map.row(2), readoutRow(c.longitude)) << c.what;
    }
}

// The reach hosts are told of is where the cursor's moves stop, to the running sums' rounding
// (a few ten-thousandths after hundreds of steps, well within the readouts' two decimals).
TEST(MapNavigation, TheReachIsWhereTheMovesStop) {
    const MapReach reach = mapReach();
    constexpr double kSumsRounding = 1e-3;
    MapFixture northWest;
    northWest.navigate([](auto& p) {
        // More presses than the 213 columns to the edge, so the stop itself is tested. The start
        // is already on the north edge.
        repeatExtended(p, kScanLeft, 220);
        p.type("\r");
    });
    EXPECT_NEAR(static_cast<double>(northWest.cursor().latitude), reach.northDeg, kSumsRounding);
    EXPECT_NEAR(static_cast<double>(northWest.cursor().longitude), reach.westDegWest,
                kSumsRounding);
    MapFixture southEast;
    southEast.navigate([](auto& p) {
        repeatExtended(p, kScanDown, 160);
        repeatExtended(p, kScanRight, 300);
        p.type("\r");
    });
    EXPECT_NEAR(static_cast<double>(southEast.cursor().latitude), reach.southDeg, kSumsRounding);
    EXPECT_NEAR(static_cast<double>(southEast.cursor().longitude), reach.eastDegWest,
                kSumsRounding);

    // The edges are inside, and just beyond each is outside.
    EXPECT_TRUE(reach.contains(reach.northDeg, reach.westDegWest));
    EXPECT_TRUE(reach.contains(reach.southDeg, reach.eastDegWest));
    // The other coordinate lies well inside, so the edge under test alone decides. Longitudes
    // count degrees west, which makes the east edge the smaller number: beyond it means
    // subtracting.
    EXPECT_FALSE(reach.contains(reach.northDeg + 0.01, 100.0));
    EXPECT_FALSE(reach.contains(reach.southDeg - 0.01, 100.0));
    EXPECT_FALSE(reach.contains(40.0, reach.eastDegWest - 0.01));
    EXPECT_FALSE(reach.contains(40.0, reach.westDegWest + 0.01));
}

TEST(MapNavigation, CursorRingIsDrawnBesideTheMapPointAndErasedAgain) {
    const std::vector<std::uint8_t> mapData = busyMap();
    MapFixture map(mapData);
    // Queued directly on the run instead of through navigate(), because the run below needs a
    // callback at its polls. The cursor goes to (334, 35).
    repeatExtended(map.run(), kScanDown, 5);
    repeatExtended(map.run(), kScanRight, 3);
    map.run().idle();
    map.run().type("\r");
    // The ring that each idle pass draws and takes away again, as the poll after the pass notes
    // it for a live display.
    std::optional<XorSprite> ringAtPoll;
    const RunOutcome outcome =
        map.run().runPollByPoll([&ringAtPoll](const ConsoleState& screen, WaitKind) {
            // Polls without a sprite leave the last one in place, so after the run this holds the
            // ring of the final position.
            if (screen.passSprite) ringAtPoll = screen.passSprite;
        });
    EXPECT_EQ(outcome.kind, EndKind::orderly) << outcome.report;

    const auto differsFromMap = [&mapData](const ConsoleState& screen, int x, int y) {
        const int offset = pixelByteOffset(x, y);
        // The exclusive-or leaves the bits that differ, and the mask picks the one for this pixel.
        // The same offset serves both sides because the map file is loaded at the start of display
        // memory.
        return ((screen.displayMemory[offset] ^ mapData[offset]) & pixelBitMask(x)) != 0;
    };
    // Below the two readout rows the screen shows the map again after the pass.
    for (int y = 16; y < kScreenHeightPx; ++y) {
        for (int x = 0; x < kScreenWidthPx; ++x) {
            ASSERT_FALSE(differsFromMap(map.screen(), x, y)) << x << "," << y;
        }
    }
    // While it is drawn, the ring inverts the eight pixels around (337, 34): its top-left corner
    // is at (x + 2, y - 2) for the map point (334, 35).
    ASSERT_TRUE(ringAtPoll.has_value());
    // Drawing on a copy of the finished screen puts the ring back on the restored map, so the
    // pixels that differ are the ring's own.
    ConsoleState withRing = map.screen();
    drawXorSprite(withRing.displayMemory, *ringAtPoll);
    std::vector<std::pair<int, int>> changed;
    for (int y = 16; y < kScreenHeightPx; ++y) {
        for (int x = 0; x < kScreenWidthPx; ++x) {
            if (differsFromMap(withRing, x, y)) changed.emplace_back(x, y);
        }
    }
    // clang-format off
    const std::vector<std::pair<int, int>> ring = {
        {336, 33},
        {337, 33},
        {338, 33},
        {336, 34},
        {338, 34},
        {336, 35},
        {337, 35},
        {338, 35}
    };
    // clang-format on
    std::sort(changed.begin(), changed.end(), [](auto a, auto b) {
        // By row, then by column, as the list above is written.
        return a.second != b.second ? a.second < b.second : a.first < b.first;
    });
    EXPECT_EQ(changed, ring);
}

TEST(MapNavigation, EveryEntryReloadsTheMapAndResetsThePosition) {
    const std::vector<std::uint8_t> mapData = busyMap();
    MapFixture map(mapData, [](Console& console, ProgramState& state) {
        // Leaves another position, a filled screen and another load segment behind, none of which
        // may survive the entry.
        state.cursor.cursorX = 500;
        state.cursor.cursorY = 100;
        state.cursor.latitude = 33;
        state.cursor.longitude = 77;
        console.state.displayMemory.fill(0xFF);
        console.state.loadSegment = kDisplaySegment;
    });
    // No idle pass before Enter: printed readouts would overwrite the top of the map, and the
    // whole memory is compared below.
    map.navigate([](auto& p) { p.type("\r"); });

    EXPECT_EQ(map.cursor().cursorX, 331.0f);
    EXPECT_EQ(map.cursor().cursorY, 30.0f);
    EXPECT_EQ(map.cursor().latitude, 60.0f);
    EXPECT_EQ(map.cursor().longitude, 100.0f);
    EXPECT_EQ(map.screen().loadSegment, 0);
    EXPECT_TRUE(std::equal(mapData.begin(), mapData.end(), map.screen().displayMemory.begin()));
}

TEST(MapNavigation, MissingMapIsFileNotFound) {
    // Built without MapFixture, which would write the map file.
    StepAfterStartUp started([](Console& console, ProgramState& state) -> Task<> {
        co_await navigateMap(console, state.cursor, state.sprites);
    });
    started.run.type("\r");
    const RunOutcome outcome = started.run.run();
    EXPECT_EQ(outcome.kind, EndKind::runTimeError);
    // rfind from position 0 tests for a prefix, so the address that follows is left open.
    EXPECT_EQ(outcome.report.rfind("File not found at address ", 0), 0u) << outcome.report;
}

}  // namespace
}  // namespace dishaim
