#include "location/cursor_placement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "console/graphics.h"
#include "location/blow_up_view.h"
#include "location/cursor_moves.h"
#include "location/map_navigation.h"
#include "support/picture_fixtures.h"

namespace dishaim {
namespace {

using testing::image;
using testing::StepAfterStartUp;

// The map's cursor reaches x 118 to 615 and y 30 to 178; the blow-up view's x 16 to 606 and
// y 5 to 187. The map's fine steps are 10/37 degrees of latitude and 10/71 of longitude a pixel,
// the blow-up view's 5/93 and 5/178.
constexpr ScreenPoint kMapLow = {118, 30}, kMapHigh = {615, 178};
constexpr ScreenPoint kBlowUpLow = {16, 5}, kBlowUpHigh = {606, 187};
constexpr double kMapLatitudeStep = 0.2702703, kMapLongitudeStep = 0.1408451;
constexpr double kBlowUpLatitudeStep = 0.05376344, kBlowUpLongitudeStep = 0.02808989;

// A key as a key script names it.
std::string nameOf(KeyPress key) {
    if (key == kArrowUp) return "<up>";
    if (key == kArrowDown) return "<down>";
    if (key == kArrowLeft) return "<left>";
    if (key == kArrowRight) return "<right>";
    return std::string(1, static_cast<char>(key.code));
}

// "8x3 <up>x2": each run of one key with its count.
std::string inShort(const std::vector<KeyPress>& keys) {
    std::string text;
    for (std::size_t i = 0; i < keys.size();) {
        std::size_t end = i;
        while (end < keys.size() && keys[end] == keys[i]) ++end;
        if (!text.empty()) text += ' ';
        text += nameOf(keys[i]) + "x" + std::to_string(end - i);
        i = end;
    }
    return text;
}

// Where the keys take the cursor, applied through the view's own moves as the program does.
ScreenPoint reachedBy(PlacementView view, ScreenPoint from, const std::vector<KeyPress>& keys) {
    MapCursor cursor;
    cursor.cursorX = static_cast<float>(from.xPx);
    cursor.cursorY = static_cast<float>(from.yPx);
    for (const KeyPress key : keys) {
        cursor.keyCode = static_cast<float>(lastCodeOf(key));
        applyCursorMoves(cursor, view == PlacementView::map ? mapMoves() : blowUpMoves());
    }
    return {cursor.cursorX, cursor.cursorY};
}

double clamped(double value, double low, double high) {
    return std::min(std::max(value, low), high);
}

TEST(CursorPlacement, KeysTakeTheFastMovesWhileTheyFitThenTheArrows) {
    struct Case {
        const char* what;
        PlacementView view;
        ScreenPoint from, to;
        const char* keys;
    };
    // clang-format off
    const Case cases[] = {
        {"down and left inside the map",          PlacementView::map,    {331, 30},  {224, 104}, "2x7 <down>x4 4x10 <left>x7"},
        {"up and right inside the map",           PlacementView::map,    {224, 104}, {331, 30},  "8x7 <up>x4 6x10 <right>x7"},
        {"nine pixels: arrows only",              PlacementView::map,    {300, 100}, {309, 91},  "<up>x9 <right>x9"},
        {"past the top left: fast moves stop short of the edge, arrows go on",
                                                  PlacementView::map,    {331, 30},  {0, 0},     "4x21 <left>x3"},
        {"past the bottom right",                 PlacementView::map,    {331, 30},  {639, 199}, "2x14 <down>x8 6x28 <right>x4"},
        {"from beyond the fast limits",           PlacementView::map,    {125, 175}, {100, 199}, "<down>x3 <left>x7"},
        {"already there",                         PlacementView::map,    {331, 30},  {331, 30},  ""},
        {"the blow-up view has the arrows only",  PlacementView::blowUp, {317, 92},  {400, 60},  "<up>x32 <right>x83"},
        {"past the blow-up view's corner",        PlacementView::blowUp, {317, 92},  {639, 199}, "<down>x95 <right>x289"},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(inShort(keysToward(c.view, c.from, c.to)), c.keys) << c.what;
    }
}

TEST(CursorPlacement, KeysBringTheCursorToTheTargetOrTheEdgeOfItsReach) {
    struct View {
        PlacementView view;
        ScreenPoint low, high;
    };
    for (const View& v : {View{PlacementView::map, kMapLow, kMapHigh},
                          View{PlacementView::blowUp, kBlowUpLow, kBlowUpHigh}}) {
        const std::vector<ScreenPoint> points = {
            v.low,  v.high,     {v.low.xPx + 9, v.high.yPx - 11},  {331, 92},
            {0, 0}, {639, 199}, {v.high.xPx - 10, v.low.yPx + 10}, {v.low.xPx + 1, v.high.yPx - 1}};
        for (const ScreenPoint from : points) {
            if (from.xPx < v.low.xPx || from.xPx > v.high.xPx) continue;
            if (from.yPx < v.low.yPx || from.yPx > v.high.yPx) continue;
            for (const ScreenPoint to : points) {
                const std::vector<KeyPress> keys = keysToward(v.view, from, to);
                const ScreenPoint reached = reachedBy(v.view, from, keys);
                const ScreenPoint expected = {clamped(to.xPx, v.low.xPx, v.high.xPx),
                                              clamped(to.yPx, v.low.yPx, v.high.yPx)};
                EXPECT_EQ(reached, expected) << (v.view == PlacementView::map ? "map" : "blow-up")
                                             << " from " << from.xPx << "," << from.yPx << " to "
                                             << to.xPx << "," << to.yPx << ": " << inShort(keys);
            }
        }
    }
}

TEST(CursorPlacement, TheMapCursorNamesThePixelItStandsOn) {
    EXPECT_EQ(cursorNaming(PlacementView::map, {224.7, 104.2}), (ScreenPoint{224, 104}));
    EXPECT_EQ(cursorNaming(PlacementView::map, {331.0, 30.999}), (ScreenPoint{331, 30}));
    EXPECT_EQ(pointNamedBy(PlacementView::map, {224, 104}), (ScreenPoint{224.5, 104.5}));
}

TEST(CursorPlacement, TheBlowUpCursorNamesTheBlocksFromTheCentreOut) {
    // The centre pixel's block covers x 300-305 and y 95-100; the cursor starts at (317, 92)
    // naming it. A block further out is a pitch of 5 away, a cursor pixel a fifth of a map
    // pixel's degrees (5/178 of 10/71 across, 5/93 of 10/37 down), so the cursor falls behind the
    // blocks by a pixel in about 356 across and in about 186 down.
    struct Case {
        const char* what;
        ScreenPoint point, cursor;
    };
    // clang-format off
    const Case cases[] = {
        {"the middle of the centre block",    {303, 98},    {317, 92}},
        {"the next block to the right",       {308, 98},    {322, 92}},
        {"sixty blocks to the left",          {3, 98},      {16, 92}},
        {"sixty blocks to the right",         {603, 98},    {618, 92}},
        {"nineteen blocks up",                {303, 3},     {317, -4}},
        {"nineteen blocks down",              {303, 193},   {317, 188}},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(cursorNaming(PlacementView::blowUp, c.point), c.cursor) << c.what;
        const ScreenPoint back = pointNamedBy(PlacementView::blowUp, c.cursor);
        EXPECT_NEAR(back.xPx, c.point.xPx, 0.51) << c.what;
        EXPECT_NEAR(back.yPx, c.point.yPx, 0.51) << c.what;
    }
}

TEST(CursorPlacement, APlaceGivesTheCursorWhoseReadoutsNameIt) {
    MapCursor start;
    start.cursorX = 331;
    start.cursorY = 30;
    start.latitude = 60;
    start.longitude = 100;
    // Denver: 104.9946 W is 35.46 map pixels west of 100, 39.7491 N 74.93 pixels south of 60.
    EXPECT_EQ(cursorForPlace(PlacementView::map, start, 39.7491, 104.9946),
              (ScreenPoint{296, 105}));
    MapCursor blownUp = start;
    blownUp.cursorX = 317;
    blownUp.cursorY = 92;
    blownUp.latitude = 54.86486f;
    EXPECT_EQ(cursorForPlace(PlacementView::blowUp, blownUp, 54.0, 99.0),
              (ScreenPoint{317 + 36, 92 + 16}));
}

// The program on a map with the one pixel `lit`: the blow-up view opened from the start
// position, and then, at its first poll, the keys that bring its cursor to name the middle of the
// block it draws for that pixel, an idle pass and Enter. Gives the readouts the view accepts.
struct TapInBlowUp {
    explicit TapInBlowUp(ScreenPoint lit)
        : started([this](Console& console, ProgramState& state) -> Task<> {
              co_await navigateMap(console, state.cursor, state.sprites);
              inView = true;
              co_await showBlowUpView(console, state.cursor, state.capture, state.sprites);
          }) {
        std::vector<std::uint8_t> map(16384, 0);
        const int x = static_cast<int>(lit.xPx), y = static_cast<int>(lit.yPx);
        map[static_cast<std::size_t>(pixelByteOffset(x, y))] |= pixelBitMask(x);
        started.pictures.writeImage("USA.OVL", image(std::move(map)));
        started.run.type("\x16");
        started.run.runPollByPoll([this](const ConsoleState& screen, WaitKind) {
            if (!inView || tapped) return;
            tapped = true;
            block = middleOfLitPixels(screen);
            for (const KeyPress key : keysToward(PlacementView::blowUp, {317, 92},
                                                 cursorNaming(PlacementView::blowUp, block))) {
                started.run.pollInputs.push_back(TypedInput{TypedKind::key, key});
            }
            started.run.pollInputs.push_back(std::nullopt);
            started.run.pollInputs.push_back(TypedInput{TypedKind::key, {13, 0}});
        });
    }

    // The middle of the lit pixels below the readouts.
    static ScreenPoint middleOfLitPixels(const ConsoleState& screen) {
        double sumX = 0, sumY = 0;
        int count = 0;
        for (int y = 16; y < kScreenHeightPx; ++y) {
            for (int x = 0; x < kScreenWidthPx; ++x) {
                if (!pixelAt(screen, x, y)) continue;
                sumX += x + 0.5;
                sumY += y + 0.5;
                ++count;
            }
        }
        return count ? ScreenPoint{sumX / count, sumY / count} : ScreenPoint{-1, -1};
    }

    const MapCursor& readouts() const { return started.run.session.program().cursor(); }

    bool inView = false;
    bool tapped = false;
    ScreenPoint block;
    StepAfterStartUp started;
};

TEST(CursorPlacement, ATapOnABlowUpBlockNamesItsMapPixelWithinOneStep) {
    // Opened from the start position, the window centre is (331, 49) with the readouts of that
    // pixel; the window spans map columns 271-391 and rows 30-68. Near its corners, the blocks
    // the cursor reaches (it names no point right of x 592 or below y 193) and that lie below
    // the labels.
    for (const ScreenPoint lit : std::vector<ScreenPoint>{
             {331, 49}, {274, 34}, {388, 34}, {274, 67}, {388, 67}, {340, 60}}) {
        const TapInBlowUp tap(lit);
        ASSERT_TRUE(tap.tapped);
        const double latitude = 60 - (lit.yPx - 30) * kMapLatitudeStep;
        const double longitude = 100 - (lit.xPx - 331) * kMapLongitudeStep;
        EXPECT_NEAR(tap.readouts().latitude, latitude, kBlowUpLatitudeStep)
            << lit.xPx << "," << lit.yPx << ", the block's middle at " << tap.block.xPx << ","
            << tap.block.yPx;
        EXPECT_NEAR(tap.readouts().longitude, longitude, kBlowUpLongitudeStep)
            << lit.xPx << "," << lit.yPx << ", the block's middle at " << tap.block.xPx << ","
            << tap.block.yPx;
    }
}

}  // namespace
}  // namespace dishaim
