// The ZIP code table: ZIP codes and ZIP+4 read, the lookup over the sorted text, the check of a
// table line by line, and the committed table itself.
#include "pointing/zip_table.h"

#include <gtest/gtest.h>

#include <string>

#include "support/committed_assets.h"

namespace dishaim::pointing {
namespace {

// In ZIP order, with comments, a blank line and a Windows line end.
constexpr std::string_view kTable =
    "# ZIP latitude longitude place\n"
    "# a second header line\n"
    "00601 18.16 -66.72 Adjuntas, PR\n"
    "20001 38.9122 -77.0177 Washington, DC\n"
    "\n"
    "20005 38.9045 -77.0318 Washington, DC\n"
    "96813 21.3179 -157.8521 Honolulu, HI\n"
    "99501 61.2116 -149.8761 Anchorage, AK\r\n";

TEST(ZipTable, FindsAZipCodeWithItsPositionAndPlace) {
    ASSERT_EQ(checkZipTable(kTable), "");
    const std::optional<ZipPlace> anchorage = findZip(kTable, "99501");
    ASSERT_TRUE(anchorage);
    EXPECT_EQ(anchorage->station.latitudeDeg, 61.2116);
    EXPECT_EQ(anchorage->station.longitudeDeg, -149.8761);
    EXPECT_EQ(anchorage->name, "Anchorage, AK");
    const std::optional<ZipPlace> adjuntas = findZip(kTable, "00601");
    ASSERT_TRUE(adjuntas);
    EXPECT_EQ(adjuntas->station.latitudeDeg, 18.16);
    for (const std::string_view zip : {"20001", "20005", "96813"}) {
        const std::optional<ZipPlace> place = findZip(kTable, zip);
        ASSERT_TRUE(place) << zip;
        EXPECT_EQ(place->zip, zip);
    }
    EXPECT_FALSE(findZip(kTable, "20002"));
    EXPECT_FALSE(findZip(kTable, "00000"));
    EXPECT_FALSE(findZip(kTable, "99999"));
    EXPECT_FALSE(findZip(kTable, "2000"));
    EXPECT_FALSE(findZip(kTable, ""));
    EXPECT_FALSE(findZip("", "20001"));
}

TEST(ZipTable, ReadsFiveDigitsOrZipPlusFour) {
    struct Case {
        const char* text;
        const char* zip;  // nullptr: not a ZIP code
    };
    // clang-format off
    const Case cases[] = {
        {"20001",      "20001"},
        {"20001-1234", "20001"},
        {" 20001-1234 ", "20001"},
        {"00501",      "00501"},
        {"2000",       nullptr},
        {"200011",     nullptr},
        {"20001-123",  nullptr},
        {"20001-12345", nullptr},
        {"20001 1234", nullptr},
        {"2000A",      nullptr},
        {"20001-",     nullptr},
        {"",           nullptr},
    };
    // clang-format on
    for (const Case& c : cases) {
        const std::optional<std::string> zip = zipCodeOf(c.text);
        if (c.zip == nullptr) {
            EXPECT_FALSE(zip) << c.text;
        } else {
            EXPECT_EQ(zip, c.zip) << c.text;
        }
    }
}

TEST(ZipTable, ABadLineIsNamedByItsNumber) {
    struct Case {
        const char* text;
        const char* error;
    };
    // clang-format off
    const Case cases[] = {
        {"# c\n2000 38.9 -77.0 Washington, DC\n",     "line 2: the ZIP code is not five digits"},
        {"2000A 38.9 -77.0 Washington, DC\n",         "line 1: the ZIP code is not five digits"},
        {"20001 91.0 -77.0 Washington, DC\n",         "line 1: the latitude does not read"},
        {"20001 38.9 -181.0 Washington, DC\n",        "line 1: the longitude does not read"},
        {"20001 38.91225 -77.0 Washington, DC\n",     "line 1: the latitude does not read"},
        {"20001 38.9 -77.0x Washington, DC\n",        "line 1: the longitude does not read"},
        {"20001 38.9 -77.0\n",                        "line 1: the place is not \"City, ST\""},
        {"20001 38.9 -77.0 Washington, DC\n20001 1 1 X, DC\n",
                                                      "line 2: the ZIP code 20001 is given twice"},
        {"20005 38.9 -77.0 Washington, DC\n20001 1 1 X, DC\n",
                                                      "line 2: the ZIP code 20001 is out of order"},
        {"20001 38.9 -77.0 Washington, DC\n# late\n", "line 2: a comment after the first ZIP code"},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(checkZipTable(c.text), c.error) << c.text;
}

TEST(ZipTable, TheCommittedTableReadsInOrder) {
    const std::string table = test::committedAsset("us_zip_places.txt");
    ASSERT_EQ(checkZipTable(table), "");
    EXPECT_GT(std::count(table.begin(), table.end(), '\n'), 40000);
    const std::optional<ZipPlace> capital = findZip(table, "20001");
    ASSERT_TRUE(capital);
    EXPECT_EQ(capital->name, "Washington, DC");
    EXPECT_NEAR(capital->station.latitudeDeg, 38.9, 0.05);
    EXPECT_NEAR(capital->station.longitudeDeg, -77.0, 0.05);
    // The first and the last line of the table are found too.
    EXPECT_TRUE(findZip(table, "00501"));
    EXPECT_TRUE(findZip(table, "99950"));
    // A ZIP code one source places 500 km off, on the Alaska Peninsula, stands at the base it
    // serves in Anchorage.
    const std::optional<ZipPlace> base = findZip(table, "99506");
    ASSERT_TRUE(base);
    EXPECT_NEAR(base->station.latitudeDeg, 61.25, 0.1);
    EXPECT_NEAR(base->station.longitudeDeg, -149.8, 0.2);
}

}  // namespace
}  // namespace dishaim::pointing
