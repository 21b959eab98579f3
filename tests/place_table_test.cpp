// The ZIP code and place table: its parser, the lookups, and the committed table itself.
#include "pointing/place_table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace dishaim::pointing {
namespace {

// Out of ZIP order on purpose, with a comment, a blank line and a Windows line end.
constexpr std::string_view kTable =
    "# ZIP latitude longitude place\n"
    "20005 38.9045 -77.0318 Washington, DC\n"
    "\n"
    "99501 61.2116 -149.8761 Anchorage, AK\r\n"
    "20001 38.9122 -77.0177 Washington, DC\n"
    "00601 18.16 -66.72 Adjuntas, PR\n"
    "96813 21.3179 -157.8521 Honolulu, HI\n";

PlaceTable parsed(std::string_view text) {
    PlaceTableParse parse = parsePlaceTable(text);
    EXPECT_TRUE(parse.table) << parse.error;
    return parse.table ? std::move(*parse.table) : PlaceTable{};
}

TEST(PlaceTable, FindsAZipCodeWithItsPositionAndPlace) {
    const PlaceTable table = parsed(kTable);
    ASSERT_EQ(table.places.size(), 5u);
    const Place* anchorage = findZip(table, "99501");
    ASSERT_NE(anchorage, nullptr);
    EXPECT_EQ(anchorage->latitudeDeg, 61.2116);
    EXPECT_EQ(anchorage->longitudeDeg, -149.8761);
    EXPECT_EQ(anchorage->name, "Anchorage, AK");
    const Place* adjuntas = findZip(table, "00601");
    ASSERT_NE(adjuntas, nullptr);
    EXPECT_EQ(adjuntas->latitudeDeg, 18.16);
    EXPECT_EQ(findZip(table, "20002"), nullptr);
    EXPECT_EQ(findZip(table, "2000"), nullptr);
    EXPECT_EQ(findZip(table, ""), nullptr);
}

TEST(PlaceTable, FindsAPlaceInAnyCaseAndSpacingAtItsLowestZipCode) {
    const PlaceTable table = parsed(kTable);
    for (const char* name :
         {"Washington, DC", "washington, dc", "WASHINGTON,DC", "  Washington ,  dc "}) {
        const Place* place = findPlace(table, name);
        ASSERT_NE(place, nullptr) << name;
        EXPECT_EQ(place->zip, "20001") << name;
    }
    const Place* honolulu = findPlace(table, "honolulu, hi");
    ASSERT_NE(honolulu, nullptr);
    EXPECT_EQ(honolulu->zip, "96813");
    EXPECT_EQ(findPlace(table, "Washington"), nullptr);
    EXPECT_EQ(findPlace(table, "Washington, WA"), nullptr);
    EXPECT_EQ(findPlace(table, "Washington DC"), nullptr);
    EXPECT_EQ(findPlace(table, ""), nullptr);
}

TEST(PlaceTable, ABadLineIsNamedByItsNumber) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {             "# c\n2000 38.9 -77.0 Washington, DC\n", "line 2: the ZIP code is not five digits"},
        {                 "2000A 38.9 -77.0 Washington, DC\n", "line 1: the ZIP code is not five digits"},
        {                 "20001 91.0 -77.0 Washington, DC\n",      "line 1: the latitude does not read"},
        {                "20001 38.9 -181.0 Washington, DC\n",     "line 1: the longitude does not read"},
        {             "20001 38.91225 -77.0 Washington, DC\n",      "line 1: the latitude does not read"},
        {                "20001 38.9 -77.0x Washington, DC\n",     "line 1: the longitude does not read"},
        {                                "20001 38.9 -77.0\n",   "line 1: the place is not \"City, ST\""},
        {"20001 38.9 -77.0 Washington, DC\n20001 1 1 X, DC\n",       "the ZIP code 20001 is given twice"},
    };
    for (const Case& c : cases) {
        const PlaceTableParse parse = parsePlaceTable(c.text);
        EXPECT_FALSE(parse.table) << c.text;
        EXPECT_EQ(parse.error, c.error) << c.text;
    }
}

TEST(PlaceTable, TheCommittedTableReads) {
    std::ifstream in(std::filesystem::path(DISHAIM_ASSETS_DIR) / "us_zip_places.txt");
    ASSERT_TRUE(in);
    std::ostringstream text;
    text << in.rdbuf();
    const PlaceTableParse parse = parsePlaceTable(text.str());
    ASSERT_TRUE(parse.table) << parse.error;
    EXPECT_GT(parse.table->places.size(), 40000u);
    const Place* capital = findZip(*parse.table, "20001");
    ASSERT_NE(capital, nullptr);
    EXPECT_EQ(capital->name, "Washington, DC");
    EXPECT_NEAR(capital->latitudeDeg, 38.9, 0.05);
    EXPECT_NEAR(capital->longitudeDeg, -77.0, 0.05);
    const Place* honolulu = findPlace(*parse.table, "honolulu, hi");
    ASSERT_NE(honolulu, nullptr);
    EXPECT_NEAR(honolulu->latitudeDeg, 21.3, 0.2);
    EXPECT_NEAR(honolulu->longitudeDeg, -157.9, 0.2);
}

}  // namespace
}  // namespace dishaim::pointing
