// The six committed pictures: each loads through the program's own loader and renews the whole
// screen, the map is drawn to the cursor's geometry with its labels where the readouts need them,
// and the instruction screens name the keys they explain.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "console/graphics.h"
#include "console/image_files.h"
#include "console/screen_text.h"
#include "platform/pictures/directory_picture_files.h"
#include "support/fault_picture_files.h"
#include "support/test_call_site.h"

namespace dishaim {
namespace {

constexpr int kWholeScreenBytes = 16192;

std::vector<std::uint8_t> assetBytes(const std::string& name) {
    std::ifstream file(std::string(DISHAIM_ASSETS_DIR) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

int word(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return bytes[at] | (bytes[at + 1] << 8);
}

struct AssetConsole {
    DirectoryPictureFiles files{{DISHAIM_ASSETS_DIR}};
    Console console{files};
    AssetConsole() { console.state.displayMode = DisplayMode::graphics; }
};

// The picture as the program shows it, loaded the way the program loads it.
ConsoleState loadedPicture(const std::string& name) {
    AssetConsole fixture;
    fixture.console.state.displayMemory.fill(0xFF);
    if (name == "USA.OVL") {
        loadImage(fixture.console, name, testing::kTestSite);
    } else {
        setLoadSegment(fixture.console, kDisplaySegment);
        loadImageAt(fixture.console, name, 0, testing::kTestSite);
    }
    return fixture.console.state;
}

TEST(Pictures, EachIsAWholeScreenImageSavedFromDisplayMemory) {
    for (const char* name : testing::kPictureNames) {
        const std::vector<std::uint8_t> bytes = assetBytes(name);
        ASSERT_GE(bytes.size(), 7u + kWholeScreenBytes) << name;
        EXPECT_EQ(bytes[0], 253) << name;
        EXPECT_EQ(word(bytes, 1), 0xB800) << name;
        EXPECT_EQ(word(bytes, 3), 0) << name;
        EXPECT_GE(word(bytes, 5), kWholeScreenBytes) << name;
        EXPECT_GE(bytes.size(), 7u + static_cast<std::size_t>(word(bytes, 5))) << name;
    }
}

TEST(Pictures, EachLoadRenewsEveryPixelOfThePreviousScreen) {
    // Loaded over a screen with every pixel lit, nothing of that screen may remain.
    for (const char* name : testing::kPictureNames) {
        const std::vector<std::uint8_t> bytes = assetBytes(name);
        ASSERT_GE(bytes.size(), 7u + kWholeScreenBytes) << name;
        const ConsoleState shown = loadedPicture(name);
        int renewed = 0;
        for (int y = 0; y < kScreenHeightPx; ++y) {
            for (int x = 0; x < kScreenWidthPx; x += 8) {
                const auto offset = static_cast<std::size_t>(pixelByteOffset(x, y));
                if (shown.displayMemory[offset] == bytes[7 + offset]) ++renewed;
            }
        }
        EXPECT_EQ(renewed, kScreenHeightPx * kScreenWidthPx / 8) << name;
    }
}

// Every text of the pictures stands in the character cells, so the screen's text (the text dump,
// the terminal) reads it: the headings and subtitles letter-spaced, the labels in their tabs.
TEST(Pictures, EveryTextReadsAsCharacters) {
    struct Case {
        const char* name;
        std::vector<std::string> texts;
    };
    // clang-format off
    const Case cases[] = {
        {"REDAVOZ.OVL",
         {"S A T E L L I T E   D I S H", "A I M I N G   A I D", "AZIMUTH AND ELEVATION",
          "FOR ANY GEOSTATIONARY", "SATELLITE SEEN FROM", "THE UNITED STATES", "PRESS ANY KEY"}},
        {"VUZERI1.OVL",
         {"P L A C I N G   Y O U R   D I S H", "\u2502ON THE MAP\u2502", "ARROW KEYS", "8  2  4  6",
          "NUM LOCK", "CTRL-V OR ALT-U", "ENTER", "\u2502THE BLOW-UP VIEW\u2502",
          "FIVE TIMES LARGER", "FINE STEPS", "PRESS ANY KEY"}},
        {"DIZUDO2.OVL",
         {"N A M I N G   T H E   S A T E L L I T E", "\u2502THE SATELLITE\u2502", "DEGREES ?",
          "ENTER ALONE", "GUIDE", "(E)AST OR (W)EST ?", "\u2502THE RESULTS\u2502", "AZIMUTH",
          "TRUE NORTH", "ELEVATION", "HORIZON", "BELOW 10 DEGREES", "CALCULATE ANOTHER (Y/N) ?",
          "PRESS Y", "PRESS ANY KEY"}},
        {"USA.OVL",
         {"LATITUDE", "LONGITUDE",
          "ARROWS MOVE  8 2 4 6 FAST  CTRL-V/ALT-U BLOW UP  ENTER ACCEPT"}},
        {"END.OVL",
         {"T H A N K   Y O U   F O R   U S I N G   D I S H A I M", "CLEAR SKIES AND GOOD RECEPTION",
          "PRESS ANY KEY"}},
        {"VEKLOGO.OVL", {"A I M   T R U E", "SATELLITE DISH AIMING AID"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        const std::string text = screenText(loadedPicture(c.name));
        for (const std::string& wanted : c.texts) {
            EXPECT_NE(text.find(wanted), std::string::npos)
                << c.name << " lacks \"" << wanted << "\"\n"
                << text;
        }
    }
}

TEST(Pictures, MapLabelsStandBesideTheReadoutsAndLeaveTheirColumnsClear) {
    const ConsoleState map = loadedPicture("USA.OVL");
    const std::string latitude = "LATITUDE";
    const std::string longitude = "LONGITUDE";
    for (std::size_t index = 0; index < longitude.size(); ++index) {
        const int column = static_cast<int>(index) + 1;
        if (index < latitude.size()) {
            EXPECT_EQ(graphicsCellCharacter(map, 1, column), latitude[index]) << column;
        }
        EXPECT_EQ(graphicsCellCharacter(map, 2, column), longitude[index]) << column;
    }
    // The readouts are printed from column 15 of rows 1 and 2; columns 10 to 20 hold nothing.
    for (int y = 0; y < 16; ++y) {
        for (int x = 9 * 8; x < 20 * 8; ++x) {
            EXPECT_FALSE(pixelAt(map, x, y)) << "x " << x << " y " << y;
        }
    }
}

// A map pixel for a point: 331 + (100 - degrees west) * 7.1, 30 + (60 - degrees north) * 3.7.
int mapX(double degreesWest) {
    return static_cast<int>(std::lround(331.0 + (100.0 - degreesWest) * 7.1));
}
int mapY(double degreesNorth) {
    return static_cast<int>(std::lround(30.0 + (60.0 - degreesNorth) * 3.7));
}

bool litWithin(const ConsoleState& map, int x, int y, int reachX, int reachY) {
    for (int dy = -reachY; dy <= reachY; ++dy) {
        for (int dx = -reachX; dx <= reachX; ++dx) {
            if (pixelAt(map, x + dx, y + dy)) return true;
        }
    }
    return false;
}

TEST(Pictures, StraightBordersLieWhereTheReadoutsPutThem) {
    // Borders that follow a parallel or a meridian, so every pixel along them must be drawn
    // within a pixel of where the cursor geometry says they are.
    struct Border {
        const char* what;
        double fromWest, toWest;    // along a parallel when both north values are equal
        double fromNorth, toNorth;  // along a meridian when both west values are equal
    };
    // clang-format off
    const Border borders[] = {
        {"49 N, Canada and the northern states",                     121.0,   96.0, 49.0, 49.0},
        {"41 N, Colorado with Wyoming and Nebraska",                 109.0,  102.1, 41.0, 41.0},
        {"37 N, from Utah and Arizona to Kansas and Oklahoma",       113.9,   94.7, 37.0, 37.0},
        {"102.05 W, Colorado and Kansas",                           102.05, 102.05, 40.9, 37.1},
        {"109.05 W, Utah and Arizona with Colorado and New Mexico", 109.05, 109.05, 40.9, 31.4},
    };
    // clang-format on
    const ConsoleState map = loadedPicture("USA.OVL");
    for (const Border& border : borders) {
        int missing = 0;
        if (border.fromNorth == border.toNorth) {
            const int y = mapY(border.fromNorth);
            for (int x = mapX(border.fromWest); x <= mapX(border.toWest); ++x) {
                if (!litWithin(map, x, y, 0, 1)) ++missing;
            }
        } else {
            const int x = mapX(border.fromWest);
            for (int y = mapY(border.fromNorth); y <= mapY(border.toNorth); ++y) {
                if (!litWithin(map, x, y, 1, 0)) ++missing;
            }
        }
        EXPECT_EQ(missing, 0) << border.what;
    }
}

TEST(Pictures, OpenSeaAndInlandPlainsStayClear) {
    // Away from any outline the map is blank, so the lines are clean and not smeared.
    struct Area {
        const char* what;
        double westEdge, eastEdge, northEdge, southEdge;
    };
    // clang-format off
    const Area areas[] = {
        {"the Pacific off California",     128.0, 125.0, 36.0, 30.0},
        {"the Gulf of Mexico",              93.0,  87.0, 27.5, 25.0},
        {"the Atlantic off the Carolinas",  73.0,  66.0, 33.0, 27.0},
        {"inside Kansas",                  101.5,  95.5, 39.5, 37.5},
    };
    // clang-format on
    const ConsoleState map = loadedPicture("USA.OVL");
    for (const Area& area : areas) {
        int lit = 0;
        for (int y = mapY(area.northEdge); y <= mapY(area.southEdge); ++y) {
            for (int x = mapX(area.westEdge); x <= mapX(area.eastEdge); ++x) {
                if (pixelAt(map, x, y)) ++lit;
            }
        }
        EXPECT_EQ(lit, 0) << area.what;
    }
}

}  // namespace
}  // namespace dishaim
