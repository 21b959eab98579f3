/*
 * Checks the table of call sites in two ways: that its entries can be told apart, and that an
 * error raised at each one reports a fixed address. The first test reads kCallSites directly. The
 * second raises an overflow at each site listed in a handwritten table, inside a run of its own,
 * and compares the whole report. It then walks kCallSites again to find sites the handwritten
 * table leaves out, so a new site needs a row there too.
 */
#include "state/call_sites.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "console/errors.h"
#include "support/test_run.h"

namespace dishaim {
namespace {

TEST(CallSites, NoTwoSitesShareAnAddressOrAName) {
    std::set<std::pair<int, int>> addresses;
    std::set<std::string_view> names;
    for (const CallSite& site : kCallSites) {
        const SegmentedAddress address = site.address();
        // The pair is compared as a whole: two sites may have the same segment or the same offset,
        // but not both. insert gives false in second when the pair is already there.
        EXPECT_TRUE(addresses.insert({address.segment, address.offset}).second)
            << site.name() << " shares its address";
        EXPECT_TRUE(names.insert(site.name()).second) << site.name() << " twice";
        // A single empty name would pass the uniqueness check above, so it is ruled out
        // separately.
        EXPECT_FALSE(site.name().empty());
    }
}

// What the report of an error at each site shows, whenever the site is reached: these are the
// program's addresses, and a change to one changes what the program's screens show.
TEST(CallSites, EverySiteShowsItsPinnedAddressInTheReport) {
    // clang-format off
    const struct {
        const CallSite& site;
        // Written out as text rather than taken from site.address(), so that a changed address
        // cannot change the expectation along with it.
        std::string address;
    } pinned[] = {
        {call_sites::startUpGraphicsMode,           "EC53:85BB"},
        {call_sites::ringCursorBox,                 "5B76:4A66"},
        {call_sites::ringCursorCapture,             "ABA2:8977"},
        {call_sites::zoomPixelBox,                  "6AF1:8D33"},
        {call_sites::zoomPixelCapture,              "7A6C:D000"},
        {call_sites::titlePictureLoad,              "3550:552F"},
        {call_sites::firstInstructionsPictureLoad,  "94F7:D70D"},
        {call_sites::secondInstructionsPictureLoad, "F49F:58EB"},
        {call_sites::mapPictureLoad,                "675E:81E1"},
        {call_sites::mapRingShown,                  "D945:379C"},
        {call_sites::mapReadouts,                   "FF6B:2CD3"},
        {call_sites::mapRingHidden,                 "AF3E:EDC2"},
        {call_sites::mapKeyCode,                    "401C:2917"},
        {call_sites::blowUpBannerEdge,              "BF82:39DF"},
        {call_sites::blowUpBannerFill,              "CEFD:7CAC"},
        {call_sites::blowUpBannerPlace,             "9F6F:50B2"},
        {call_sites::blowUpWindowPixel,             "957B:F005"},
        {call_sites::blowUpBlock,                   "E2E4:3E06"},
        {call_sites::blowUpLatitudeLabelPlace,      "D368:FB39"},
        {call_sites::blowUpLongitudeLabelPlace,     "B472:759F"},
        {call_sites::blowUpRingShown,               "416F:5C51"},
        {call_sites::blowUpReadouts,                "D24C:97A6"},
        {call_sites::blowUpRingHidden,              "2278:D6B7"},
        {call_sites::blowUpKeyCode,                 "12FD:93EA"},
        {call_sites::guideTextMode,                 "A178:3873"},
        {call_sites::guideColour,                   "011F:BA51"},
        {call_sites::guideColourRestored,           "CFEA:00DA"},
        {call_sites::satelliteLongitudeRadians,     "AE9D:E53C"},
        {call_sites::azimuthRatio,                  "DA4B:BC93"},
        {call_sites::slantRangeRoot,                "1CA4:4654"},
        {call_sites::stationAngleRoot,              "5D55:4298"},
        {call_sites::roundingScale,                 "4B16:0EBB"},
        {call_sites::resultsTextMode,               "06F7:BB23"},
        {call_sites::calculateAgainGraphicsMode,    "E4DA:A1BE"},
        {call_sites::closingGraphicsMode,           "C369:9F74"},
        {call_sites::closingPictureLoad,            "2311:2152"},
        {call_sites::logoPictureLoad,               "82B8:A330"},
        {call_sites::outOfMemoryEnd,                "EB04:F1FF"},
        {call_sites::internalErrorEnd,              "4AAC:73DD"},
    };
    // clang-format on
    std::set<std::string_view> covered;
    for (const auto& p : pinned) {
        covered.insert(p.site.name());
        const CallSite* site = &p.site;
        // Each pass builds a new run, so the second shows that an earlier error at the same site
        // leaves the reported address as it was.
        for (int reached = 1; reached <= 2; ++reached) {
            testing::TestRun run([site](Console&, ProgramState&) -> Task<> {
                raiseError(ErrorCode::Overflow, *site);
                // Makes the lambda a coroutine, which its Task return type needs; without it the
                // body would be a plain function that returns no task.
                co_return;
            });
            // The match is exact, leading zeros included: guideColourRestored must give "Overflow
            // at address CFEA:00DA", not "CFEA:DA".
            EXPECT_EQ(run.run().report, "Overflow at address " + p.address)
                << p.site.name() << ", reached " << reached << " times";
        }
    }
    // Coverage goes by name, so it relies on names being unique: if two sites shared one, a single
    // row would count for both.
    for (const CallSite& site : kCallSites) {
        EXPECT_TRUE(covered.contains(site.name())) << site.name() << " has no pinned address";
    }
}

}  // namespace
}  // namespace dishaim
