// The program's calls that can fail, each with the address its error report shows.
//
// Every console operation that can fail is called with one of these sites, and every site names
// one call of the program (or, where one formula holds two failing operations, the two calls of
// that one formula, which share its address). The addresses are part of the program, like its
// texts: no two are the same, and they change only with this table. The names say what the call
// does; a test pins each address to the report it makes.
#pragma once

#include <array>

#include "console/call_site.h"

namespace dishaim {

// clang-format off
#define DISHAIM_CALL_SITES(SITE)                                                     \
    /* The start-up: the two sprites, the title and the two instruction pictures. */ \
    SITE(startUpGraphicsMode,             0xEC53, 0x85BB)                            \
    SITE(ringCursorBox,                   0x5B76, 0x4A66)                            \
    SITE(ringCursorCapture,               0xABA2, 0x8977)                            \
    SITE(zoomPixelBox,                    0x6AF1, 0x8D33)                            \
    SITE(zoomPixelCapture,                0x7A6C, 0xD000)                            \
    SITE(titlePictureLoad,                0x3550, 0x552F)                            \
    SITE(firstInstructionsPictureLoad,    0x94F7, 0xD70D)                            \
    SITE(secondInstructionsPictureLoad,   0xF49F, 0x58EB)                            \
    /* The map. */                                                                   \
    SITE(mapPictureLoad,                  0x675E, 0x81E1)                            \
    SITE(mapRingShown,                    0xD945, 0x379C)                            \
    SITE(mapReadouts,                     0xFF6B, 0x2CD3)                            \
    SITE(mapRingHidden,                   0xAF3E, 0xEDC2)                            \
    SITE(mapKeyCode,                      0x401C, 0x2917)                            \
    /* The blow-up view. */                                                          \
    SITE(blowUpBannerEdge,                0xBF82, 0x39DF)                            \
    SITE(blowUpBannerFill,                0xCEFD, 0x7CAC)                            \
    SITE(blowUpBannerPlace,               0x9F6F, 0x50B2)                            \
    SITE(blowUpWindowPixel,               0x957B, 0xF005)                            \
    SITE(blowUpBlock,                     0xE2E4, 0x3E06)                            \
    SITE(blowUpLatitudeLabelPlace,        0xD368, 0xFB39)                            \
    SITE(blowUpLongitudeLabelPlace,       0xB472, 0x759F)                            \
    SITE(blowUpRingShown,                 0x416F, 0x5C51)                            \
    SITE(blowUpReadouts,                  0xD24C, 0x97A6)                            \
    SITE(blowUpRingHidden,                0x2278, 0xD6B7)                            \
    SITE(blowUpKeyCode,                   0x12FD, 0x93EA)                            \
    /* The satellite guide. */                                                       \
    SITE(guideTextMode,                   0xA178, 0x3873)                            \
    SITE(guideColour,                     0x011F, 0xBA51)                            \
    SITE(guideColourRestored,             0xCFEA, 0x00DA)                            \
    /* The look angles and the rounding of the results. */                           \
    SITE(satelliteLongitudeRadians,       0xAE9D, 0xE53C)                            \
    SITE(azimuthRatio,                    0xDA4B, 0xBC93)                            \
    SITE(slantRangeRoot,                  0x1CA4, 0x4654)                            \
    SITE(stationAngleRoot,                0x5D55, 0x4298)                            \
    SITE(roundingScale,                   0x4B16, 0x0EBB)                            \
    /* The results screen, and the map again after "Y". */                           \
    SITE(resultsTextMode,                 0x06F7, 0xBB23)                            \
    SITE(calculateAgainGraphicsMode,      0xE4DA, 0xA1BE)                            \
    /* The closing pictures. */                                                      \
    SITE(closingGraphicsMode,             0xC369, 0x9F74)                            \
    SITE(closingPictureLoad,              0x2311, 0x2152)                            \
    SITE(logoPictureLoad,                 0x82B8, 0xA330)                            \
    /* The ends of a run that fails under the program. */                            \
    SITE(outOfMemoryEnd,                  0xEB04, 0xF1FF)                            \
    SITE(internalErrorEnd,                0x4AAC, 0x73DD)
// clang-format on

namespace call_sites {
#define DISHAIM_CALL_SITE(name, segment, offset) \
    inline constexpr CallSite name(#name, {segment, offset});
DISHAIM_CALL_SITES(DISHAIM_CALL_SITE)
#undef DISHAIM_CALL_SITE
}  // namespace call_sites

// Every site, in the table's order.
#define DISHAIM_CALL_SITE_ENTRY(name, segment, offset) call_sites::name,
inline constexpr std::array kCallSites = {DISHAIM_CALL_SITES(DISHAIM_CALL_SITE_ENTRY)};
#undef DISHAIM_CALL_SITE_ENTRY

}  // namespace dishaim
