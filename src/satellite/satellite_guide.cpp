#include "satellite/satellite_guide.h"

#include <array>
#include <string>
#include <string_view>

#include "console/code_page_437.h"
#include "console/text_output.h"
#include "console/utf8.h"
#include "state/call_sites.h"

namespace dishaim {

namespace {

// The guide as it reads on the screen. Lines 1-9 end with a space, lines 10-20 do not; the box
// characters are turned into their code page 437 codes (205, 186, 201, 187, 200, 188, 204, 185,
// 203, 202) before printing.
constexpr std::array<std::string_view, 20> kGuideLines = {
    "╔═════════════════════════════════════════════════════════════════════════╗ ",
    "║               SATELLITE GUIDE AS OF APRIL 1986                          ║ ",
    "╠════════════════════════╦════════════════════════╦═══════════════════════╣ ",
    "║  SPACENET 2   69   W   ║   SBS 2        97   W  ║  SATCOM 3-R   131   W ║ ",
    "║  SATCOM 2-R   72   W   ║   WESTAR 4     99   W  ║  GALAXY 1     134   W ║ ",
    "║  GALAXY  2    74   W   ║   SBS 1        99   W  ║  SATCOM 1-R   139   W ║ ",
    "║  COMSTAR 3    76   W   ║   GSTAR 1     103   W  ║  AURORA 1     143   W ║ ",
    "║  WESTAR 2     79   W   ║   ANIK D      104.5 W  ║                       ║ ",
    "║  RCA K-2      81   W   ║   GSTAR 2     105   W  ║                       ║ ",
    "║  SATCOM 4     83   W   ║   ANIK B      109   W  ║                       ║",
    "║  SATCOM K-1   85   W   ║   ANIK C-2    110   W  ║                       ║",
    "║  TELSTAR 302  86   W   ║ * MORELOS 1   113.5 W  ║                       ║",
    "║  WESTAR 3     91   W   ║   ANIK C-3    117.5 W  ║                       ║",
    "║  SBS 4        91   W   ║   SPACENET 1  120   W  ║                       ║",
    "║  GALAXY 3     93.5 W   ║   WESTAR 5    123   W  ║                       ║",
    "║  SBS 3        95   W   ║   TELESTAR303 125   W  ║                       ║",
    "║  TELSTAR 301  96   W   ║   ASC 1       128   W  ║                       ║",
    "║                        ║                        ║ * FOOTPRINT DOES NOT  ║",
    "║                        ║                        ║   COVER THE USA       ║",
    "╚════════════════════════╩════════════════════════╩═══════════════════════╝",
};

// A UTF-8 line of the table as the code page 437 text the console prints. The guide holds only
// ASCII and box characters, which the set has; anything else would show as "?".
std::string toCodePage437(std::string_view utf8) {
    std::string text;
    for (std::size_t i = 0; i < utf8.size();) {
        const Utf8Decode next = decodeUtf8(utf8.substr(i));
        i += next.lengthBytes;
        const char32_t character = next.status == Utf8Status::character ? next.character : U'?';
        if (character < 0x80) {
            text.push_back(static_cast<char>(character));
        } else {
            text.push_back(static_cast<char>(codePage437CodeAboveAscii(character).value_or('?')));
        }
    }
    return text;
}

}  // namespace

void showSatelliteGuide(Console& console) {
    setDisplayMode(console, kTextScreen, kColourBurstOff, kFirstPage, {},
                   call_sites::guideTextMode);
    clearScreen(console);
    setColour(console, colour::kBrown, {}, {}, call_sites::guideColour);
    for (std::string_view line : kGuideLines) {
        beginPrint(console);
        printItem(console, toCodePage437(line), ItemEnding::lineEnd);
    }
    setColour(console, colour::kLightGrey, colour::kBlack, {}, call_sites::guideColourRestored);
}

}  // namespace dishaim
