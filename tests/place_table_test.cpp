// Places as people write them: the keys names compare by, the spellings a search takes, the
// ambiguous and the unknown names with what they answer, the world's places against their known
// coordinates, the place nearest a station, and the committed table itself.
#include "pointing/place_table.h"

#include <gtest/gtest.h>

#include <string>

#include "pointing/great_circle.h"
#include "pointing/place_key.h"
#include "support/committed_assets.h"

namespace dishaim::pointing {
namespace {

// In key order, the most populous first among equal keys.
constexpr std::string_view kTable =
    "# name, country, state, latitude, longitude, population\n"
    "Denver\tUS\tCO\t39.7392\t-104.9847\t682545\n"
    "Denver\tUS\tPA\t40.2323\t-76.1372\t3875\n"
    "Denver\tUS\tNC\t35.5313\t-81.0298\t2309\n"
    "Fort Collins\tUS\tCO\t40.5853\t-105.0844\t161175\n"
    "Honolulu\tUS\tHI\t21.3069\t-157.8583\t371657\n"
    "Lisbon\tPT\t\t38.7167\t-9.1333\t517802\n"
    "Lisbon\tUS\tME\t44.0312\t-70.1045\t9392\n"
    "Mount Vernon\tUS\tNY\t40.9126\t-73.8371\t67292\n"
    "Nairobi\tKE\t\t-1.2833\t36.8167\t2750547\n"
    "Paris\tFR\t\t48.8534\t2.3488\t2138551\n"
    "Paris\tUS\tTX\t33.6609\t-95.5555\t24782\n"
    "St. Louis\tUS\tMO\t38.6273\t-90.1979\t315685\n"
    "Saint Louis\tUS\tMI\t43.4075\t-84.6078\t7482\n"
    "S\xc3\xa3o Paulo\tBR\t\t-23.5475\t-46.6361\t10021295\n"
    "Springfield\tUS\tMO\t37.2153\t-93.2982\t166810\n"
    "Springfield\tUS\tMA\t42.1015\t-72.5898\t154341\n"
    "Springfield\tUS\tIL\t39.8017\t-89.6437\t116565\n"
    "Springfield\tUS\tOH\t39.9242\t-83.8088\t59680\n"
    "Washington\tUS\tDC\t38.8951\t-77.0364\t601723\n"
    "Washington\tGB\t\t54.9000\t-1.5167\t53526\n"
    "Washington\tUS\tUT\t37.1305\t-113.5083\t24299\n";

// A hyphen or a full stop inside a name parts words, so "Mt.Vernon" gives "mount vernon", while an
// apostrophe vanishes without leaving a space: "d'Alene" gives "dalene". Single letters in a row
// join, so "D.C." and "d c" both end as "dc". The row in a non-Latin script expects its bytes back
// unchanged, and an empty name gives an empty key. Some literals are split in two because a hex
// escape swallows each hex digit after it: "\x9f" followed directly by "e" would be read as one
// escape.
TEST(PlaceKey, IgnoresCasePunctuationSpacingAndDiacriticsAndSpellsOutAbbreviations) {
    struct Case {
        const char* name;
        const char* key;
    };
    // clang-format off
    const Case cases[] = {
        {"St. Louis",             "saint louis"},
        {"ST LOUIS",              "saint louis"},
        {"Saint-Louis",           "saint louis"},
        {"Ste. Genevieve",        "sainte genevieve"},
        {"Ft. Collins",           "fort collins"},
        {"Mt.Vernon",             "mount vernon"},
        {"Washington, D.C.",      "washington dc"},
        {"washington d c",        "washington dc"},
        {"  Denver ,  co ",       "denver co"},
        {"S\xc3\xa3o Paulo",      "sao paulo"},
        {"Z\xc3\xbcrich",         "zurich"},
        {"\xc5\x81\xc3\xb3" "d\xc5\xba", "lodz"},
        {"Stra\xc3\x9f" "e",      "strasse"},
        {"Coeur d'Alene",         "coeur dalene"},
        {"Coeur d\xe2\x80\x99" "Alene", "coeur dalene"},
        {"A Coru\xc3\xb1" "a",    "a coruna"},
        {"\xd0\x9c\xd0\xbe\xd1\x81\xd0\xba\xd0\xb2\xd0\xb0",
                                  "\xd0\x9c\xd0\xbe\xd1\x81\xd0\xba\xd0\xb2\xd0\xb0"},
        {"",                      ""},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(placeKey(c.name), c.key) << c.name;
}

// A bare name is found when one place far outweighs its namesakes. The closest call here is
// "Washington": 601723 people against 53526, about 11 times as many, is enough to choose DC. After
// the name, a state or a country may be a code or a full name, with or without the comma, and it
// overrides population: "Denver, Pennsylvania" finds the town of 3875.
TEST(PlaceDirectory, FindsAPlaceWrittenAsPeopleWriteIt) {
    // An empty string means that the table has no problem. It is asserted before any search, so a
    // badly formed table stops the test here and does not show up as a string of puzzling search
    // failures.
    ASSERT_EQ(checkPlaceTable(kTable), "");
    const PlaceDirectory directory(kTable);
    struct Case {
        const char* query;
        const char* place;
    };
    // clang-format off
    const Case cases[] = {
        {"St. Louis, MO",                    "St. Louis, MO"},
        {"St Louis, MO",                     "St. Louis, MO"},
        {"saint louis mo",                   "St. Louis, MO"},
        {"St. Louis, Missouri",              "St. Louis, MO"},
        {"St. Louis",                        "St. Louis, MO"},
        {"Saint Louis, MI",                  "Saint Louis, MI"},
        {"Washington, D.C.",                 "Washington, DC"},
        {"washington dc",                    "Washington, DC"},
        {"WASHINGTON DC",                    "Washington, DC"},
        {"Washington, District of Columbia", "Washington, DC"},
        {"Washington",                       "Washington, DC"},
        {"Washington, UK",                   "Washington, United Kingdom"},
        {"Denver, Colorado",                 "Denver, CO"},
        {"Denver, CO",                       "Denver, CO"},
        {"denver co",                        "Denver, CO"},
        {"  DENVER ,  co ",                  "Denver, CO"},
        {"Denver",                           "Denver, CO"},
        {"Denver, Pennsylvania",             "Denver, PA"},
        {"Honolulu",                         "Honolulu, HI"},
        {"Ft. Collins, CO",                  "Fort Collins, CO"},
        {"Mt. Vernon, NY",                   "Mount Vernon, NY"},
        {"Lisbon, PT",                       "Lisbon, Portugal"},
        {"Lisbon, Portugal",                 "Lisbon, Portugal"},
        {"lisbon prt",                       "Lisbon, Portugal"},
        {"Lisbon",                           "Lisbon, Portugal"},
        {"Lisbon, ME",                       "Lisbon, ME"},
        {"S\xc3\xa3o Paulo, Brazil",         "S\xc3\xa3o Paulo, Brazil"},
        {"Sao Paulo",                        "S\xc3\xa3o Paulo, Brazil"},
        {"SAO PAULO, BR",                    "S\xc3\xa3o Paulo, Brazil"},
        {"Nairobi",                          "Nairobi, Kenya"},
        {"Nairobi, Kenya",                   "Nairobi, Kenya"},
        {"Paris",                            "Paris, France"},
        {"Paris, TX",                        "Paris, TX"},
        {"paris texas",                      "Paris, TX"},
        {"Springfield, IL",                  "Springfield, IL"},
        {"Springfield, Illinois",            "Springfield, IL"},
    };
    // clang-format on
    for (const Case& c : cases) {
        const PlaceSearch search = directory.find(c.query);
        // The place is read just below and means something only when one was found, so a miss ends
        // the test at that row, with the problem text in the message.
        ASSERT_EQ(search.outcome, PlaceOutcome::found)
            << c.query << ": " << placeSearchProblem(search);
        // The label keeps the table's spelling, not the query's: "saint louis mo" comes back as
        // "St. Louis, MO". Places in the United States carry the state code, others the country's
        // full name.
        EXPECT_EQ(placeLabel(search.place), c.place) << c.query;
    }
    const PlaceSearch denver = directory.find("Denver, Colorado");
    // Compared exactly, with no tolerance: the number read from the table must be the same double
    // as the literal here. West longitudes are negative.
    EXPECT_EQ(denver.place.station.latitudeDeg, 39.7392);
    EXPECT_EQ(denver.place.station.longitudeDeg, -104.9847);
    EXPECT_EQ(denver.place.population, 682545);
}

// The whole message is compared, so a change of wording or order fails here. An ambiguous name
// lists three examples by state code (IL, MA, MO, leaving out OH), while a misspelt one lists its
// suggestions with the most populous first (MO, MA, IL). "TX" is understood as a state and named
// apart from "Denver", but "XX" is not, so "Nowhere, XX" is quoted whole.
TEST(PlaceDirectory, AnAmbiguousOrUnknownNameSaysWhatToType) {
    const PlaceDirectory directory(kTable);
    struct Case {
        const char* query;
        PlaceOutcome outcome;
        const char* problem;
    };
    // clang-format off
    const Case cases[] = {
        {"Springfield",     PlaceOutcome::ambiguous,
         "Springfield: 4 places; e.g. Springfield, IL; Springfield, MA; Springfield, MO \u2014 "
         "add the state"},
        {"springfield, US", PlaceOutcome::ambiguous,
         "springfield: 4 places; e.g. Springfield, IL; Springfield, MA; Springfield, MO \u2014 "
         "add the state"},
        {"Sprngfield",      PlaceOutcome::unknown,
         "no place named \"Sprngfield\"; did you mean Springfield, MO; Springfield, MA; "
         "Springfield, IL?"},
        {"Sprngfield, IL",  PlaceOutcome::unknown,
         "no place named \"Sprngfield\" in IL; did you mean Springfield, IL?"},
        {"Honolul",         PlaceOutcome::unknown,
         "no place named \"Honolul\"; did you mean Honolulu, HI?"},
        {"Nairobbi, Kenya", PlaceOutcome::unknown,
         "no place named \"Nairobbi\" in Kenya; did you mean Nairobi, Kenya?"},
        {"Denver, TX",      PlaceOutcome::unknown,
         "no place named \"Denver\" in TX"},
        {"Nowhere, XX",     PlaceOutcome::unknown,
         "no place named \"Nowhere, XX\" in the place table"},
        {"",                PlaceOutcome::unknown,
         "no place named \"\" in the place table"},
    };
    // clang-format on
    for (const Case& c : cases) {
        // The message repeats the name as typed, "springfield" in lower case included, so the
        // result has to carry the query's own spelling.
        const PlaceSearch search = directory.find(c.query);
        EXPECT_EQ(search.outcome, c.outcome) << c.query;
        EXPECT_EQ(placeSearchProblem(search), c.problem) << c.query;
    }
    // Both, near in population: neither is taken for the other.
    const PlaceDirectory twins("Twin\tUS\tNY\t1\t1\t150000\nTwin\tUS\tVT\t2\t2\t20000\n");
    // 150000 is 7.5 times 20000, which is too little to choose, whereas Washington's 11 times is
    // enough.
    EXPECT_EQ(twins.find("Twin").outcome, PlaceOutcome::ambiguous);
    const PlaceDirectory small("Hamlet\tUS\tNY\t1\t1\t90000\nHamlet\tUS\tVT\t2\t2\t10\n");
    // 90000 is 9000 times 10 and still does not win, so the ratio alone does not decide: the
    // larger place must also be big enough in itself.
    EXPECT_EQ(small.find("Hamlet").outcome, PlaceOutcome::ambiguous);
}

TEST(PlaceDirectory, NamesThePlaceNearAStation) {
    const PlaceDirectory directory(kTable);
    // The station lies about 1.3 km from the table's Denver: 0.0108° of latitude is 1.2 km and
    // 0.0053° of longitude here about 0.45 km. That is inside a limit of 5 and outside the 0.5
    // tried below.
    const std::optional<NamedPlace> denver = directory.nearest({39.75, -104.99}, 5.0);
    // Reading an empty optional is undefined behaviour, so the test must stop here when nothing
    // was found.
    ASSERT_TRUE(denver);
    EXPECT_EQ(placeLabel(*denver), "Denver, CO");
    EXPECT_FALSE(directory.nearest({39.75, -104.99}, 0.5));
    // The closest place in the table, Nairobi, is some 4000 km away. The answer is then empty, not
    // the nearest place at whatever distance.
    EXPECT_FALSE(directory.nearest({0, 0}, 5.0));
    const std::optional<NamedPlace> lisbon = directory.nearest({38.72, -9.14}, 5.0);
    ASSERT_TRUE(lisbon);
    EXPECT_EQ(placeLabel(*lisbon), "Lisbon, Portugal");
}

TEST(PlaceDirectory, TheCommittedTableHoldsTheWorldsPlacesWhereTheyAre) {
    // Declared before the directory built from it, so the text is destroyed after the directory.
    const std::string table = test::committedAsset("world_places.txt");
    ASSERT_EQ(checkPlaceTable(table), "");
    const PlaceDirectory directory(table);
    // Five continents and the United States, against their published coordinates.
    struct Case {
        const char* query;
        const char* place;
        // Coordinates written here independently of the table, so an error in the table cannot
        // confirm itself.
        Station known;
    };
    // clang-format off
    const Case cases[] = {
        {"Lisbon, PT",        "Lisbon, Portugal",        { 38.7223,  -9.1393}},
        {"S\xc3\xa3o Paulo, Brazil", "S\xc3\xa3o Paulo, Brazil", {-23.5505, -46.6333}},
        {"Nairobi",           "Nairobi, Kenya",          { -1.2921,  36.8219}},
        {"Tokyo, Japan",      "Tokyo, Japan",            { 35.6762, 139.6503}},
        {"Sydney, Australia", "Sydney, Australia",       {-33.8688, 151.2093}},
        {"Denver, Colorado",  "Denver, CO",              { 39.7392, -104.9903}},
        {"Honolulu",          "Honolulu, HI",            { 21.3099, -157.8581}},
        {"St. Louis, MO",     "St. Louis, MO",           { 38.6270,  -90.1994}},
        {"washington dc",     "Washington, DC",          { 38.9072,  -77.0369}},
    };
    // clang-format on
    for (const Case& c : cases) {
        const PlaceSearch search = directory.find(c.query);
        ASSERT_EQ(search.outcome, PlaceOutcome::found)
            << c.query << ": " << placeSearchProblem(search);
        EXPECT_EQ(placeLabel(search.place), c.place) << c.query;
        // A city has no single exact point, so sources differ slightly and equality would be too
        // strict. Five kilometres is about 0.045° of latitude: room for such differences, but a
        // lost minus sign or swapped coordinates would miss by far more.
        EXPECT_LT(greatCircleKm(search.place.station, c.known), 5.0) << c.query;
    }
    const PlaceSearch springfield = directory.find("Springfield");
    EXPECT_EQ(springfield.outcome, PlaceOutcome::ambiguous);
    // The count covers every match, not just the three examples that the message shows. A lower
    // bound, unlike an exact number, still holds when the table gains places.
    EXPECT_GT(springfield.matchCount, 20u);
    // A post office name that GeoNames lacks is there too, at its ZIP code.
    EXPECT_EQ(directory.find("Jber, AK").outcome, PlaceOutcome::found);
}

}  // namespace
}  // namespace dishaim::pointing
