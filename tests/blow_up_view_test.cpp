#include "location/blow_up_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iomanip>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "console/graphics.h"
#include "console/screen_text.h"
#include "location/cursor_moves.h"
#include "location/map_navigation.h"
#include "support/map_keys.h"
#include "support/picture_fixtures.h"
#include "support/screen_rows.h"
#include "support/test_call_site.h"

namespace dishaim {
namespace {

using pc_keys::kScanDown;
using pc_keys::kScanLeft;
using pc_keys::kScanRight;
using pc_keys::kScanUp;
using testing::image;
using testing::Keys;
using testing::repeatExtended;
using testing::screenRow;
using testing::StepAfterStartUp;
using testing::TestRun;

struct Point {
    int x = 0;
    int y = 0;
};

// A map picture with exactly the given pixels set.
std::vector<std::uint8_t> mapWith(const std::vector<Point>& lit) {
    std::vector<std::uint8_t> data(16384, 0);
    for (const Point& p : lit) {
        const int offset = pixelByteOffset(p.x, p.y);
        data[static_cast<std::size_t>(offset)] |= pixelBitMask(p.x);
    }
    return data;
}

// The program started on a given map; the map steered by `mapKeys` and left with Ctrl+V; the
// blow-up view then steered by `viewKeys` and left with Enter. The keys go one a poll, and
// `onViewPoll` sees the screen at each of the view's polls.
struct BlowUpFixture {
    BlowUpFixture(std::vector<std::uint8_t> map, const Keys& mapKeys, const Keys& viewKeys,
                  const testing::OnPoll& onViewPoll = nullptr)
        : started([this](Console& console, ProgramState& programState) -> Task<> {
              mapExit = co_await navigateMap(console, programState.cursor, programState.sprites);
              inView = true;
              co_await showBlowUpView(console, programState.cursor, programState.capture,
                                      programState.sprites);
          }) {
        started.pictures.writeImage("USA.OVL", image(std::move(map)));
        TestRun& run = started.run;
        mapKeys(run);
        run.type("\x16");
        viewKeys(run);
        run.type("\r");
        outcome = run.runPollByPoll([this, &onViewPoll](const ConsoleState& screen, WaitKind wait) {
            if (inView && onViewPoll) onViewPoll(screen, wait);
        });
        EXPECT_EQ(outcome.kind, EndKind::orderly) << outcome.report;
    }
    const ConsoleState& screen() const { return started.run.session.screen(); }
    ProgramView state() const { return started.run.session.program(); }
    // The blow-up view's store, which only the program itself reads.
    const BlowUpCapture& capture() { return started.run.session.state().capture; }
    std::string row(int number) const { return screenRow(screen(), number); }
    bool at(int x, int y) const { return pixelAt(screen(), x, y); }

    MapExit mapExit = MapExit::accepted;
    bool inView = false;
    RunOutcome outcome;
    StepAfterStartUp started;
};

void noKeys(TestRun&) {}
void oneIdlePass(TestRun& run) {
    run.idle();
}

std::string latitudeRow(const char* readout) {
    return "LATITUDE " + std::string(5, ' ') + readout;
}
std::string longitudeRow(const char* readout) {
    return "LONGITUDE" + std::string(5, ' ') + readout;
}

TEST(BlowUpView, ClampsTheWindowAndCorrectsTheReadouts) {
    // The readouts follow the clamped centre by one multiplication of the shift, not by a
    // running sum of single steps: the exact singles tell the two apart (a running sum would
    // give 54.8648453, 121.549469, 25.1350517 and 68.4504395).
    struct Case {
        const char* what;
        Keys mapKeys;
        const char* latitude;
        const char* longitude;
        float latitudeValue;
        float longitudeValue;
    };
    // clang-format off
    const Case cases[] = {
        {"at the start position (331, 30)", noKeys,
         " 54.86", "100.00", 54.8648643f,      100.0f},
        {"at the lower left corner (118, 178)",
         [](auto& p) {
             repeatExtended(p, kScanLeft, 213);
             repeatExtended(p, kScanDown, 148);
         },
         " 25.14", "121.55", 25.1350689f, 121.549431f},
        {"at the upper right corner (615, 30)", [](auto& p) { repeatExtended(p, kScanRight, 284); },
         " 54.86", " 68.45", 54.8648643f, 68.4503708f},
        {"inside the centre's range (331, 100): no clamp",
         [](auto& p) { repeatExtended(p, kScanDown, 70); },
         " 41.08", "100.00", 41.0810089f,      100.0f},
    };
    // clang-format on
    for (const Case& c : cases) {
        BlowUpFixture view(mapWith({}), c.mapKeys, oneIdlePass);
        EXPECT_EQ(view.mapExit, MapExit::blowUpRequested) << c.what;
        EXPECT_EQ(view.row(1), latitudeRow(c.latitude)) << c.what;
        EXPECT_EQ(view.row(2), longitudeRow(c.longitude)) << c.what;
        EXPECT_EQ(view.row(3), "") << c.what;
        EXPECT_EQ(view.screen().cursorRow, 3) << c.what;
        EXPECT_EQ(view.screen().cursorColumn, 1) << c.what;
        EXPECT_EQ(view.state().cursor().latitude, c.latitudeValue)
            << std::setprecision(9) << c.what;
        EXPECT_EQ(view.state().cursor().longitude, c.longitudeValue)
            << std::setprecision(9) << c.what;
    }
}

struct Rect {
    int left, top, right, bottom;
};

TEST(BlowUpView, RedrawsEachSetMapPixelAsAFiveFoldBlock) {
    // Opened at the start position the window centre is (331, 49): window columns 271 to 391,
    // rows 30 to 68; the pixel of window column c and row r lands at (5c, 5r).
    struct Case {
        const char* what;
        std::vector<Point> map;
        std::vector<Rect> lit;  // exactly these pixels are lit below the labels
    };
    // clang-format off
    const Case cases[] = {
        {"a single pixel: a solid 6x6 block",
         {{331, 49}},
         {{300, 95, 305, 100}}},
        {"two neighbours side by side: a clear column between the blocks",
         {{331, 49}, {332, 49}},
         {{300, 95, 304, 100}, {306, 95, 310, 100}}},
        {"two neighbours one above the other: a clear row between",
         {{331, 49}, {331, 50}},
         {{300, 95, 305, 99}, {300, 101, 305, 105}}},
        {"the window's bottom left and right ends",
         {{271, 68}, {391, 68}},
         {{0, 190, 5, 195}, {600, 190, 605, 195}}},
        {"pixels just outside the window are not captured",
         {{270, 49}, {392, 49}, {331, 29}, {331, 69}},
         {}},
    };
    // clang-format on
    for (const Case& c : cases) {
        BlowUpFixture view(mapWith(c.map), noKeys, oneIdlePass);
        int wrong = 0;
        for (int y = 16; y < kScreenHeightPx && wrong < 5; ++y) {
            for (int x = 0; x < kScreenWidthPx && wrong < 5; ++x) {
                const bool expected = std::any_of(c.lit.begin(), c.lit.end(), [&](const Rect& r) {
                    return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
                });
                if (view.at(x, y) != expected) {
                    ADD_FAILURE() << c.what << ": pixel " << x << "," << y << " should be "
                                  << (expected ? "lit" : "clear");
                    ++wrong;
                }
            }
        }
    }
}

TEST(BlowUpView, CapturesTheWindowColumnByColumn) {
    BlowUpFixture view(mapWith({{331, 49}, {271, 30}, {272, 30}}), noKeys, oneIdlePass);
    const auto& buffer = view.capture().captureBuffer;
    std::vector<int> setIndices;
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        if (buffer[i] != 0.0f) setIndices.push_back(static_cast<int>(i));
    }
    // (271, 30) is the first element, (272, 30) starts the second column, (331, 49) is column 60
    // and row 19.
    EXPECT_EQ(setIndices, (std::vector<int>{1, 40, 60 * 39 + 19 + 1}));
    for (int i : setIndices) EXPECT_EQ(buffer[static_cast<std::size_t>(i)], 1.0f) << i;
    EXPECT_EQ(view.capture().captureIndex, 4875.0f);
}

TEST(BlowUpView, NothingIsDrawnRightOfX605) {
    struct Case {
        const char* what;
        Keys mapKeys;
    };
    // clang-format off
    const Case cases[] = {
        {"at the start", noKeys},
        {"at the east edge", [](auto& p) { repeatExtended(p, kScanRight, 284); }},
        {"at the lower left",
         [](auto& p) {
             repeatExtended(p, kScanLeft, 213);
             repeatExtended(p, kScanDown, 148);
         }},
    };
    // clang-format on
    for (const Case& c : cases) {
        BlowUpFixture view(std::vector<std::uint8_t>(16384, 0xFF), c.mapKeys, oneIdlePass);
        int litRight = 0;
        for (int y = 0; y < kScreenHeightPx; ++y) {
            for (int x = 606; x < kScreenWidthPx; ++x) litRight += view.at(x, y) ? 1 : 0;
        }
        EXPECT_EQ(litRight, 0) << c.what;
        // A wholly set map: blocks everywhere, the shared columns and rows cleared.
        EXPECT_TRUE(view.at(604, 99)) << c.what;
        EXPECT_TRUE(view.at(605, 99)) << c.what;
        EXPECT_FALSE(view.at(600, 99)) << c.what;
        EXPECT_FALSE(view.at(603, 100)) << c.what;
    }
}

TEST(BlowUpView, CursorMovesWithinItsOwnLimitsAndSteps) {
    struct Case {
        const char* what;
        Keys keys;
        float x, y;
        const char* latitude;
        const char* longitude;
    };
    // clang-format off
    const Case cases[] = {
        {"no key", noKeys,
         317,  92, " 54.86", "100.00"},
        {"up stops at 5", [](auto& p) { repeatExtended(p, kScanUp, 100); },
         317,   5, " 59.54", "100.00"},
        {"down stops at 187", [](auto& p) { repeatExtended(p, kScanDown, 100); },
         317, 187, " 49.76", "100.00"},
        {"left stops at 16", [](auto& p) { repeatExtended(p, kScanLeft, 310); },
          16,  92, " 54.86", "108.46"},
        {"right stops at 606", [](auto& p) { repeatExtended(p, kScanRight, 300); },
         606,  92, " 54.86", " 91.88"},
        {"ten up, ten right",
         [](auto& p) {
             repeatExtended(p, kScanUp, 10);
             repeatExtended(p, kScanRight, 10);
         },
         327,  82, " 55.40", " 99.72"},
        {"plain H P K M act as the arrows", [](auto& p) { p.type("HHPKKKM"); },
         315,  91, " 54.92", "100.06"},
        {"digits, Escape and the blow-up key change nothing",
         [](auto& p) {
             p.type("8246\x1b\x16");
             p.typeExtended(22);
             p.typeExtended(50);
         },
         317,  92, " 54.86", "100.00"},
    };
    // clang-format on
    for (const Case& c : cases) {
        BlowUpFixture view(mapWith({}), noKeys, [&](auto& p) {
            c.keys(p);
            p.idle();
        });
        EXPECT_EQ(view.state().cursor().cursorX, c.x) << c.what;
        EXPECT_EQ(view.state().cursor().cursorY, c.y) << c.what;
        EXPECT_EQ(view.row(1), latitudeRow(c.latitude)) << c.what;
        EXPECT_EQ(view.row(2), longitudeRow(c.longitude)) << c.what;
    }
}

TEST(BlowUpView, CursorRingIsDrawnAtThePositionItselfAndErasedAgain) {
    // The ring that each idle pass draws and takes away again, as the poll after the pass notes
    // it for a live display.
    std::optional<XorSprite> ringAtPoll;
    BlowUpFixture view(
        mapWith({}), noKeys,
        [](auto& p) {
            repeatExtended(p, kScanRight, 3);
            repeatExtended(p, kScanDown, 2);
            p.idle();
        },
        [&ringAtPoll](const ConsoleState& screen, WaitKind) {
            if (screen.passSprite) ringAtPoll = screen.passSprite;
        });
    // Below the banner's rows the screen is blank again after the idle pass.
    const auto litBelowBanner = [](const ConsoleState& screen) {
        std::vector<std::pair<int, int>> lit;
        for (int y = 24; y < kScreenHeightPx; ++y) {
            for (int x = 0; x < kScreenWidthPx; ++x) {
                if (pixelAt(screen, x, y)) lit.emplace_back(x, y);
            }
        }
        return lit;
    };
    EXPECT_TRUE(litBelowBanner(view.screen()).empty());
    // On the blank map the lit pixels of the ring's drawing are the ring's, its top-left corner
    // at the cursor position itself, (320, 94).
    // clang-format off
    const std::vector<std::pair<int, int>> ring = {
        {320, 94},
        {321, 94},
        {322, 94},
        {320, 95},
        {322, 95},
        {320, 96},
        {321, 96},
        {322, 96}
    };
    // clang-format on
    ASSERT_TRUE(ringAtPoll.has_value());
    ConsoleState withRing = view.screen();
    drawXorSprite(withRing.displayMemory, *ringAtPoll);
    std::vector<std::pair<int, int>> sorted = litBelowBanner(withRing);
    std::sort(sorted.begin(), sorted.end(), [](auto a, auto b) {
        return a.second != b.second ? a.second < b.second : a.first < b.first;
    });
    EXPECT_EQ(sorted, ring);
}

TEST(BlowUpView, LabelsAndReadoutsReplaceTheMagnifiedPictureInTheirCells) {
    // On a wholly set map the blocks fill the top rows too. Each written character, the space
    // that ends "LATITUDE " included, replaces its cell; the cells between label and readout
    // keep the picture.
    BlowUpFixture view(std::vector<std::uint8_t>(16384, 0xFF), noKeys, oneIdlePass);
    struct Case {
        int row;
        const char* fromColumn1;  // the characters of columns 1 onwards; '*' keeps the picture
    };
    // clang-format off
    const Case cases[] = {
        {1, "LATITUDE ***** 54.86*"},
        {2, "LONGITUDE*****100.00*"},
    };
    // clang-format on
    for (const Case& c : cases) {
        const std::string expected = c.fromColumn1;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const int column = static_cast<int>(i) + 1;
            const std::optional<std::uint8_t> shown =
                graphicsCellCharacter(view.screen(), c.row, column);
            if (expected[i] == '*') {
                EXPECT_FALSE(shown.has_value()) << "row " << c.row << ", column " << column;
            } else {
                EXPECT_EQ(shown, static_cast<std::uint8_t>(expected[i]))
                    << "row " << c.row << ", column " << column;
            }
        }
    }
}

TEST(BlowUpView, RingOverTheReadoutsIsLeftInvertedByEachPass) {
    // An idle pass draws the ring, rewrites both readouts and draws the ring again. Where the
    // ring lies over a readout, the rewrite has removed the first drawing, so the second one
    // stays: rewriting the readouts once more changes exactly the ring's eight pixels.
    struct Case {
        const char* what;
        int upKeys;
        int leftKeys;
        int ringX, ringY;
    };
    // clang-format off
    const Case cases[] = {
        {"over the latitude readout, row 1",  87, 197, 120,  5},
        {"over the longitude readout, row 2", 82, 190, 127, 10},
        {"below the readouts, erased",         0,   0, 317, 92},
    };
    // clang-format on
    for (const Case& c : cases) {
        BlowUpFixture view(mapWith({}), noKeys, [&](auto& p) {
            repeatExtended(p, kScanUp, c.upKeys);
            repeatExtended(p, kScanLeft, c.leftKeys);
            p.idle();
        });
        ASSERT_EQ(view.state().cursor().cursorX, static_cast<float>(c.ringX)) << c.what;
        ASSERT_EQ(view.state().cursor().cursorY, static_cast<float>(c.ringY)) << c.what;
        const ConsoleState afterPass = view.screen();
        printReadouts(view.started.run.session.console(), view.state().cursor(),
                      testing::kTestSite);
        std::vector<std::pair<int, int>> changed;
        for (int y = 0; y < kScreenHeightPx; ++y) {
            for (int x = 0; x < kScreenWidthPx; ++x) {
                if (pixelAt(afterPass, x, y) != view.at(x, y)) changed.emplace_back(x, y);
            }
        }
        std::vector<std::pair<int, int>> ring;
        if (c.ringY < 16) {
            for (int y = c.ringY; y < c.ringY + 3; ++y) {
                for (int x = c.ringX; x < c.ringX + 3; ++x) {
                    if (x != c.ringX + 1 || y != c.ringY + 1) ring.emplace_back(x, y);
                }
            }
        }
        std::sort(changed.begin(), changed.end(), [](auto a, auto b) {
            return a.second != b.second ? a.second < b.second : a.first < b.first;
        });
        EXPECT_EQ(changed, ring) << c.what;
    }
}

}  // namespace
}  // namespace dishaim
