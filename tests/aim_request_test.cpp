// The command line of `dishaim aim`: the texts of a station, a satellite and a date, and the
// options, with the one line that names a bad value and what would read.
#include "platform/aim/aim_request.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/aim/coordinate_text.h"

namespace dishaim {
namespace {

// A letter supplies the sign, so 77.0369W has to come out as -77.0369 and 33.87S as -33.87. The
// case of the letter, a blank before it and a degree sign make no difference. The rows at 90,180
// and -90,-180 keep the limits themselves inside the accepted range.
TEST(AimStationText, ReadsSignedDegreesOrHemisphereLetters) {
    struct Case {
        const char* text;
        double latitude;
        double longitude;
    };
    // clang-format off
    const Case cases[] = {
        {"38.9072,-77.0369",           38.9072, -77.0369},
        {"38.9072N,77.0369W",          38.9072, -77.0369},
        {"38.9072 n, 77.0369 w",       38.9072, -77.0369},
        {"33.87S,151.21E",              -33.87,   151.21},
        {"33.87\u00b0S,151.21\u00b0E",  -33.87,   151.21},
        {"+45,+7.5",                      45.0,      7.5},
        {"90,180",                        90.0,    180.0},
        {"-90,-180",                     -90.0,   -180.0},
        {".5,0",                           0.5,      0.0},
    };
    // clang-format on
    for (const Case& c : cases) {
        const TextReading<pointing::Station> station = readStation(c.text);
        // The ASSERT leaves the test at the first row without a value, because the next two lines
        // look inside it. The reader's own problem text is printed as the reason.
        ASSERT_TRUE(station.value) << c.text << ": " << station.problem;
        // The comparison is exact: the text has to be read to the very double the compiler makes
        // of the same literal, so a reading that is off by one rounding step fails.
        EXPECT_EQ(station.value->latitudeDeg, c.latitude) << c.text;
        EXPECT_EQ(station.value->longitudeDeg, c.longitude) << c.text;
    }
}

// The problems are phrases without a subject, because the parser puts the option and the quoted
// text in front and advice behind: --station "95,-77" has a latitude beyond ±90°; give LAT,LON and
// so on. A change of wording here also changes those full lines in the argument tests below. Among
// the rows, a sign together with a letter is refused, swapped letters are not put right by
// exchanging the numbers, and 1e1 is refused although 10 would be in range. The nan row matters
// because a NaN compares false with both limits, so a check for values beyond them would let it
// through.
TEST(AimStationText, SaysWhyAStationDoesNotRead) {
    struct Case {
        const char* text;
        const char* problem;
    };
    // clang-format off
    const Case cases[] = {
        {"-33.87S,151.21E", "has a latitude that does not read"},
        {"90.5,-77",        "has a latitude beyond ±90°"},
        {"-91,-77",         "has a latitude beyond ±90°"},
        {"38.9,180.1",      "has a longitude beyond ±180°"},
        {"38.9,-181",       "has a longitude beyond ±180°"},
        {"38.9W,77N",       "has a latitude marked other than N or S"},
        {"38.9N,77N",       "has a longitude marked other than E or W"},
        {"38.9 -77",        "is not LAT,LON"},
        {"38.9,-77,0",      "is not LAT,LON"},
        {"1e1,-77",         "has a latitude that does not read"},
        {"nan,-77",         "has a latitude that does not read"},
        {"38.9,--77",       "has a longitude that does not read"},
        {",-77",            "has a latitude that does not read"},
        {"38.9.1,0",        "has a latitude that does not read"},
    };
    // clang-format on
    for (const Case& c : cases) {
        const TextReading<pointing::Station> station = readStation(c.text);
        EXPECT_FALSE(station.value) << c.text;
        EXPECT_EQ(station.problem, c.problem) << c.text;
    }
}

// West comes out negative, so 113W and -113 are the same satellite. 180W is accepted and stays
// -180; it is not turned into 180.
TEST(AimSatelliteText, ReadsALongitudeEastPositive) {
    struct Case {
        const char* text;
        double longitude;
    };
    // clang-format off
    const Case cases[] = {
        {"113W",       -113.0},
        {"113 W",      -113.0},
        {"113w",       -113.0},
        {"-113",       -113.0},
        {"9E",            9.0},
        {"61.5W",       -61.5},
        {"119\u00b0W", -119.0},
        {"180",         180.0},
        {"180W",       -180.0},
        {"0E",            0.0},
        {"-0",            0.0},
    };
    // clang-format on
    for (const Case& c : cases) {
        const TextReading<double> longitude = readSatelliteLongitude(c.text);
        ASSERT_TRUE(longitude.value) << c.text << ": " << longitude.problem;
        EXPECT_EQ(*longitude.value, c.longitude) << c.text;
        // EXPECT_EQ takes -0.0 and 0.0 as equal, so the sign bit needs a check of its own: "-0"
        // must give a plain zero, which would otherwise print as -0.
        EXPECT_FALSE(std::signbit(*longitude.value) && *longitude.value == 0) << c.text;
    }
    // These have no usable number, an unknown or doubled side, or a form such as 1e2 or inf that a
    // general number reader would take. "-113W" names its side twice, and "11 3W" has its blank
    // inside the number, unlike "113 W", which reads.
    for (const char* text : {"113X", "W", "", "-113W", "113WW", "1e2", "inf", "11 3W"}) {
        const TextReading<double> longitude = readSatelliteLongitude(text);
        EXPECT_FALSE(longitude.value) << text;
        EXPECT_EQ(longitude.problem, "does not read as a longitude") << text;
    }
    // A readable number past the limit gets a problem of its own, with the same wording whether
    // the side came from a letter or a sign.
    EXPECT_EQ(readSatelliteLongitude("181W").problem, "is beyond 180° east or west");
    EXPECT_EQ(readSatelliteLongitude("-180.5").problem, "is beyond 180° east or west");
}

TEST(AimDateText, ReadsADayOfTheCalendar) {
    const TextReading<pointing::CalendarDate> date = readDate("2026-05-01");
    ASSERT_TRUE(date.value);
    EXPECT_EQ(date.value->year, 2026);
    EXPECT_EQ(date.value->month, 5);
    EXPECT_EQ(date.value->day, 1);
    // An empty problem stands for success. 2028 is a leap year, so its 29 February reads, while
    // the same day of 2026 is refused below.
    EXPECT_EQ(readDate("2028-02-29").problem, "");
    // The form is fixed at four, two and two digits joined by hyphens, with nothing after them, so
    // a month without its leading zero is refused and not guessed at.
    for (const char* text :
         {"2026-5-1", "26-05-01", "2026/05/01", "2026-05-01x", "", "2026-0a-01"}) {
        EXPECT_EQ(readDate(text).problem, "is not YYYY-MM-DD") << text;
    }
    // The form is right here but the day does not exist: no 29 February in 2026, no month 13 or 0,
    // and only 30 days in April.
    for (const char* text : {"2026-02-29", "2026-13-01", "2026-00-10", "2026-04-31"}) {
        EXPECT_EQ(readDate(text).problem, "is not a day of the calendar") << text;
    }
    // The years the sun's figures are made for.
    EXPECT_EQ(readDate("1900-01-01").problem, "");
    EXPECT_EQ(readDate("2100-12-31").problem, "");
    // 1899-12-31 and 2101-01-01 lie one day outside the two dates accepted above, so together they
    // pin both ends of the range. They are well-formed days, so it is the year that has to be
    // named as the problem.
    for (const char* text : {"0000-01-01", "1899-12-31", "2101-01-01", "9999-12-31"}) {
        EXPECT_EQ(readDate(text).problem,
                  "is outside the years 1900 to 2100 the figures are made for")
            << text;
    }
}

// A size without a side is kept apart from text that does not read at all. The parser relies on
// the difference: after a bare 119 it accepts W as the next argument, while after 101W a further W
// is an unknown option. Blanks around the number, as in " 9 ", do not change the case.
TEST(AimSatelliteText, ASizeWithoutEWOrSignIsRefused) {
    for (const char* text : {"101", "61.5", " 9 ", "179.9"}) {
        EXPECT_EQ(readSatelliteLongitude(text).problem, kNoSide) << text;
    }
    // The two meridians that are the same from either side.
    EXPECT_EQ(readSatelliteLongitude("0").value, 0.0);
    EXPECT_EQ(readSatelliteLongitude("180").value, 180.0);
    // A plus sign counts as naming the side, so "+9" is 9 east although a bare "9" is refused.
    EXPECT_EQ(readSatelliteLongitude("+9").value, 9.0);
}

TEST(AimMeasureText, LengthsAnglesAndFrequencies) {
    // The caller's list of units decides both what reads and how the problem is worded: this one
    // gives "other than m, cm or in", while --obstacle, which takes metres and feet, gives "other
    // than m or ft" in the argument tests.
    const LengthUnit dishUnits[] = {kMetres, kCentimetres, kInches};
    struct Length {
        const char* text;
        double metres;
    };
    // clang-format off
    const Length lengths[] = {
        {"60cm",    0.60},
        {"1.2m",     1.2},
        {"1.2 M",    1.2},
        {"18in",  0.4572},
        {".9m",      0.9},
    };
    // clang-format on
    for (const Length& c : lengths) {
        const TextReading<double> length = readLengthM(c.text, dishUnits);
        ASSERT_TRUE(length.value) << c.text << ": " << length.problem;
        // The unit's factor can leave a rounding error, so the result is held to a tolerance and
        // not to an exact value: 18 in is 18 × 0.0254 = 0.4572 m.
        EXPECT_NEAR(*length.value, c.metres, 1e-12) << c.text;
    }
    // The span makes a list of one from the single unit: 25 × 0.3048 = 7.62 m.
    EXPECT_NEAR(*readLengthM("25ft", std::span(&kFeet, 1)).value, 7.62, 1e-12);
    // No unit is assumed for a bare number, as 60 could be centimetres or inches. The lines after
    // it separate an unknown unit, a number that reads but is not above 0, and text with no proper
    // number.
    EXPECT_EQ(readLengthM("60", dishUnits).problem, "has no unit");
    EXPECT_EQ(readLengthM("60yd", dishUnits).problem, "has a unit other than m, cm or in");
    EXPECT_EQ(readLengthM("0m", dishUnits).problem, "is not a length above 0");
    EXPECT_EQ(readLengthM("-1m", dishUnits).problem, "is not a length above 0");
    EXPECT_EQ(readLengthM("1.2.3m", dishUnits).problem, "is not a length");
    EXPECT_EQ(readLengthM("m", dishUnits).problem, "is not a length");

    // The value is compared without a check first, since an empty one never equals a number. The
    // limits come from the caller and reappear in the problem text, and the lower one, 0, is
    // itself accepted.
    EXPECT_EQ(readDegrees("22.3", 0, 45).value, 22.3);
    EXPECT_EQ(readDegrees("22.3\u00b0", 0, 45).value, 22.3);
    EXPECT_EQ(readDegrees("0", 0, 45).value, 0.0);
    EXPECT_EQ(readDegrees("46", 0, 45).problem, "is outside 0 to 45");
    EXPECT_EQ(readDegrees("-1", 0, 45).problem, "is outside 0 to 45");
    EXPECT_EQ(readDegrees("x", 0, 45).problem, "is not a number of degrees");

    // The unit may be left out here, unlike with lengths, and a bare number is then in GHz.
    // Another unit is refused and not converted, so 12MHz does not become 0.012.
    EXPECT_EQ(readFrequencyGHz("11.7").value, 11.7);
    EXPECT_EQ(readFrequencyGHz("29.75GHz").value, 29.75);
    EXPECT_EQ(readFrequencyGHz("12 ghz").value, 12.0);
    EXPECT_EQ(readFrequencyGHz("0.5").problem, "is outside 1 to 100 GHz");
    EXPECT_EQ(readFrequencyGHz("12MHz").problem, "is not a frequency in GHz");
}

// Lets a test write its arguments as a braced list, starting with the first option and without the
// program's name. The vector is gone once this returns while the tests go on reading the result,
// so a parse must not refer to the vector itself. The characters behind the views last longer:
// they are string literals, or a string the test keeps.
AimRequestParse parsed(std::vector<std::string_view> arguments) {
    return parseAimArguments(arguments);
}

TEST(AimArguments, TakeTheStationTheSatelliteAndTheOptions) {
    const AimRequestParse coordinates =
        parsed({"--station", "38.9072N,77.0369W", "--satellite", "113 W", "--date", "2027-03-04",
                "--json", "--places", "/tmp/t.txt"});
    ASSERT_TRUE(coordinates.request) << coordinates.error;
    const AimRequest& request = *coordinates.request;
    EXPECT_EQ(request.stationSource, StationSource::coordinates);
    EXPECT_EQ(request.station.latitudeDeg, 38.9072);
    EXPECT_EQ(request.station.longitudeDeg, -77.0369);
    EXPECT_EQ(request.satelliteLongitudeDeg, -113.0);
    ASSERT_TRUE(request.date);
    // The day, 4, differs from the month, 3, so a date read with the two exchanged would fail
    // here.
    EXPECT_EQ(request.date->day, 4);
    EXPECT_TRUE(request.json);
    EXPECT_EQ(request.placesFile, "/tmp/t.txt");
    EXPECT_FALSE(request.help);

    // The other spelling, with the value joined by an equals sign. The value may itself begin with
    // a minus sign.
    const AimRequestParse zip = parsed({"--zip=20001", "--satellite=-101"});
    ASSERT_TRUE(zip.request) << zip.error;
    EXPECT_EQ(zip.request->stationSource, StationSource::zip);
    EXPECT_EQ(zip.request->stationKey, "20001");
    const AimRequestParse zipPlusFour = parsed({"--zip", "20001-1234", "--satellite", "101W"});
    ASSERT_TRUE(zipPlusFour.request) << zipPlusFour.error;
    // The key for the search is cut to the five digits, while stationText keeps the ZIP+4 as it
    // was typed.
    EXPECT_EQ(zipPlusFour.request->stationKey, "20001");
    EXPECT_EQ(zipPlusFour.request->stationText, "20001-1234");
    EXPECT_EQ(zip.request->satelliteLongitudeDeg, -101.0);
    // A date that was not given stays empty; the parser does not fill in a day of its own.
    EXPECT_FALSE(zip.request->date);
    EXPECT_FALSE(zip.request->json);

    // The satellite comes before the station here, as the order of the options is free. The place
    // keeps its comma and blank because it arrives as one argument.
    const AimRequestParse place = parsed({"--satellite", "9E", "--place", "Washington, DC"});
    ASSERT_TRUE(place.request) << place.error;
    EXPECT_EQ(place.request->stationSource, StationSource::place);
    EXPECT_EQ(place.request->stationKey, "Washington, DC");

    // Help succeeds on its own, although a missing station or satellite is otherwise an error.
    const AimRequestParse help = parsed({"--help"});
    ASSERT_TRUE(help.request) << help.error;
    EXPECT_TRUE(help.request->help);
}

// A line is made of the option, the value in quotes, the reader's problem and then what to give
// instead. The texts are compared whole, so a new option has to be added to the list in the
// "unknown option" rows here and in the dish test below. A word that belongs to no option, such as
// a lone 20001, is reported as an unknown option too. With two stations, the line names the one
// given second.
TEST(AimArguments, ABadArgumentGivesOneLineNamingTheValueAndWhatWouldRead) {
    struct Case {
        std::vector<std::string_view> arguments;
        const char* error;
    };
    // clang-format off
    const Case cases[] = {
        {{"--station", "95,-77", "--satellite", "113W"},
         "--station \"95,-77\" has a latitude beyond ±90°; give LAT,LON in degrees, north and "
         "east positive, e.g. 38.9072,-77.0369 or 38.9072N,77.0369W"},
        {{"--station", "38,-190", "--satellite", "113W"},
         "--station \"38,-190\" has a longitude beyond ±180°; give LAT,LON in degrees, north and "
         "east positive, e.g. 38.9072,-77.0369 or 38.9072N,77.0369W"},
        {{"--zip", "2000", "--satellite", "113W"},
         "--zip \"2000\" is not a ZIP code; give five digits, or ZIP+4, such as 20001 or "
         "20001-1234"},
        {{"--zip", "20001", "--satellite", "113X"},
         "--satellite \"113X\" does not read as a longitude; give degrees with E or W, e.g. 113W, "
         "113 W, 61.5W or 9E, or degrees east, e.g. -113"},
        {{"--zip", "20001", "--satellite", "113W", "--date", "2026-02-30"},
         "--date \"2026-02-30\" is not a day of the calendar; give YYYY-MM-DD, e.g. 2026-05-01"},
        {{"--zip", "20001", "--satellite", "113W", "--colour"},
         "unknown option \"--colour\"; the options are --station, --zip, --place, --satellite, "
         "--date, --offset, --dish, --band, --frequency, --obstacle, --polarisation, --tz, "
         "--places, --csv, --json and --help"},
        {{"20001"},
         "unknown option \"20001\"; the options are --station, --zip, --place, --satellite, "
         "--date, --offset, --dish, --band, --frequency, --obstacle, --polarisation, --tz, "
         "--places, --csv, --json and --help"},
        {{"--zip", "20001", "--satellite"},
         "--satellite needs a value, e.g. --satellite 113W"},
        {{"--satellite", "113W"},
         "no station: give --station LAT,LON, --zip ZIP or --place \"City, ST\""},
        {{"--zip", "20001"},
         "no satellite: give --satellite LONGITUDE, e.g. 113W"},
        {{"--zip", "20001", "--place", "Washington, DC", "--satellite", "113W"},
         "--place \"Washington, DC\" gives a second station; give only one of --station, --zip "
         "and --place"},
    };
    // clang-format on
    for (const Case& c : cases) {
        const AimRequestParse parse = parsed(c.arguments);
        // A failed parse must carry no request, so a caller cannot go on with one that is half
        // filled in.
        EXPECT_FALSE(parse.request) << c.error;
        EXPECT_EQ(parse.error, c.error);
        // The comparison above would still pass if a line break entered both the message and its
        // row; this check keeps the one-line rule even then.
        EXPECT_EQ(parse.error.find('\n'), std::string::npos);
    }
}

// The satellite is typed as two arguments, 119 and W, and --obstacle is given twice, once in each
// spelling. Unlike the options in the test of repeats below, it adds to a list.
TEST(AimArguments, TakeTheDishItsObstaclesItsLnbAndTheZone) {
    const AimRequestParse parse =
        parsed({"--zip", "80202", "--satellite", "119", "W", "--offset", "22.3", "--dish", "60cm",
                "--band", "Ku", "--obstacle", "8m", "--obstacle=25ft", "--polarisation", "circular",
                "--tz", "America/Denver"});
    ASSERT_TRUE(parse.request) << parse.error;
    const AimRequest& request = *parse.request;
    EXPECT_EQ(request.satelliteLongitudeDeg, -119.0);
    EXPECT_EQ(request.timeZone, "America/Denver");
    // The request holds what was asked, and requestedDish turns it into the dish the figures work
    // with: 60cm becomes 0.6 m and the Ku band becomes 12 GHz.
    const pointing::Dish dish = requestedDish(request);
    EXPECT_EQ(dish.offsetDeg, 22.3);
    EXPECT_EQ(dish.diameterM, 0.6);
    EXPECT_EQ(dish.frequencyGHz, 12.0);
    EXPECT_EQ(dish.polarisation, pointing::Polarisation::circular);
    // The size is asserted before the elements are read, since indexing past the end is undefined.
    // The distances keep the order of the command line, both in metres.
    ASSERT_EQ(dish.obstacleDistancesM.size(), 2u);
    EXPECT_EQ(dish.obstacleDistancesM[0], 8.0);
    EXPECT_NEAR(dish.obstacleDistancesM[1], 7.62, 1e-12);
    ASSERT_EQ(request.obstacles.size(), 2u);
    // Each obstacle also remembers whether it was typed in feet, which the distance in metres no
    // longer shows.
    EXPECT_FALSE(request.obstacles[0].inFeet);
    EXPECT_TRUE(request.obstacles[1].inFeet);

    // A frequency of its own; no dish at all: a prime-focus dish of unknown size, linear.
    const AimRequestParse frequency =
        parsed({"--zip", "20001", "--satellite", "-101", "--dish", "1.2m", "--frequency", "3.95"});
    ASSERT_TRUE(frequency.request) << frequency.error;
    EXPECT_EQ(requestedDish(*frequency.request).frequencyGHz, 3.95);
    // The temporary parse lives until the end of this statement, long enough for requestedDish to
    // read it, and the dish is then held by value.
    const pointing::Dish bare =
        requestedDish(*parsed({"--zip", "20001", "--satellite", "9E"}).request);
    EXPECT_EQ(bare.offsetDeg, 0.0);
    // Diameter and frequency stay empty when not given, so an unknown size cannot be mistaken for
    // a figure of 0.
    EXPECT_FALSE(bare.diameterM);
    EXPECT_FALSE(bare.frequencyGHz);
    EXPECT_EQ(bare.polarisation, pointing::Polarisation::linear);
    EXPECT_TRUE(bare.obstacleDistancesM.empty());
}

// Besides bad values, these rows hold the rules between options: a dish needs a band or a
// frequency, a frequency needs a dish, and a band and a frequency exclude each other. Rows that
// test a bad dish, band or frequency also give its partner option, so the value is the one thing
// wrong. The 5cm row reads as a length and is refused for its size, and the -3 after --offset is
// taken as its value, not as an option.
TEST(AimArguments, TheDishsOptionsSayWhatWouldRead) {
    struct Case {
        std::vector<std::string_view> arguments;
        const char* error;
    };
    // clang-format off
    const Case cases[] = {
        {{"--zip", "20001", "--satellite", "101"},
         "--satellite \"101\" has no E, W or sign; write 101W or -101 for west, 101E or +101 for "
         "east"},
        // A side as a word of its own only after a bare size.
        {{"--zip", "20001", "--satellite", "101W", "W"},
         "unknown option \"W\"; the options are --station, --zip, --place, --satellite, --date, "
         "--offset, --dish, --band, --frequency, --obstacle, --polarisation, --tz, --places, "
         "--csv, --json and --help"},
        {{"--zip", "20001", "--satellite", "9E", "--offset", "-3"},
         "--offset \"-3\" is outside 0 to 45; give the dish's offset angle in degrees, e.g. 22.3 "
         "(0 for a prime-focus dish)"},
        {{"--zip", "20001", "--satellite", "9E", "--dish", "2ft", "--band", "C"},
         "--dish \"2ft\" has a unit other than m, cm or in; give its diameter with a unit, e.g. "
         "60cm, 1.2m or 18in"},
        {{"--zip", "20001", "--satellite", "9E", "--dish", "5cm", "--band", "C"},
         "--dish \"5cm\" is outside 10 cm to 30 m; give its diameter with a unit, e.g. 60cm, "
         "1.2m or 18in"},
        {{"--zip", "20001", "--satellite", "9E", "--dish", "1m", "--band", "L"},
         "--band \"L\" is not a band; give C, Ku or Ka"},
        {{"--zip", "20001", "--satellite", "9E", "--dish", "1m", "--frequency", "150"},
         "--frequency \"150\" is outside 1 to 100 GHz; give GHz, e.g. 11.7 (or --band C, Ku or "
         "Ka)"},
        {{"--zip", "20001", "--satellite", "9E", "--obstacle", "30yd"},
         "--obstacle \"30yd\" has a unit other than m or ft; give its horizontal distance with a "
         "unit, e.g. 8m or 25ft"},
        {{"--zip", "20001", "--satellite", "9E", "--polarisation", "vertical"},
         "--polarisation \"vertical\" is neither linear nor circular; give linear or circular "
         "(most US direct-to-home services are circular)"},
        {{"--zip", "20001", "--satellite", "9E", "--dish", "60cm"},
         "--dish needs --band (C, Ku or Ka) or --frequency GHz for its beam width"},
        {{"--zip", "20001", "--satellite", "9E", "--frequency", "12"},
         "--frequency needs --dish DIAMETER for the beam width, e.g. --dish 60cm"},
        {{"--zip", "20001", "--satellite", "9E", "--dish", "1m", "--band", "Ku", "--frequency",
          "12"},
         "--band and --frequency both give the frequency: give only one of them"},
        {{"--zip", "20001", "--satellite", "9E", "--tz"},
         "--tz needs a value, e.g. --tz America/Denver"},
    };
    // clang-format on
    for (const Case& c : cases) {
        const AimRequestParse parse = parsed(c.arguments);
        EXPECT_FALSE(parse.request) << c.error;
        EXPECT_EQ(parse.error, c.error);
    }
}

// Every option is taken once (a second station has its own line, above), a flag takes no value,
// and an echoed value is cut to a readable length.
TEST(AimArguments, OptionsAreTakenOnceAndFlagsAlone) {
    // 1 << 20 is 1048576, the byte count written out in the last row, so the two have to change
    // together. The table's views point into this string, so it has to be declared before the
    // table and outlive it.
    const std::string longPlace(1 << 20, 'x');
    // clang-format off
    const struct {
        std::vector<std::string_view> arguments;
        // A std::string and not a const char*, because the last row joins its text at run time; a
        // pointer into that temporary would dangle once the table is built.
        std::string error;
    } cases[] = {
        {{"--zip", "20001", "--satellite", "113W", "--satellite", "101W"},
         "--satellite is given twice; give it once"},
        {{"--zip", "20001", "--satellite", "113W", "--date", "2026-01-01", "--date=2026-01-02"},
         "--date is given twice; give it once"},
        {{"--zip", "20001", "--satellite", "113W", "--places", "a", "--places", "b"},
         "--places is given twice; give it once"},
        {{"--zip", "20001", "--satellite", "113W", "--json", "--json"},
         "--json is given twice; give it once"},
        {{"--zip", "20001", "--satellite", "113W", "--json=no"},
         "--json takes no value: give --json alone"},
        {{"--help=yes"}, "--help takes no value: give --help alone"},
        {{"--place", longPlace, "--zip", "20001", "--satellite", "113W"},
         "--zip \"20001\" gives a second station; give only one of --station, --zip and --place"},
        {{"--zip", "20001", "--satellite", longPlace},
         "--satellite \"" + std::string(40, 'x') + "...(1048576 bytes)\" does not read as a "
         "longitude; give degrees with E or W, e.g. 113W, 113 W, 61.5W or 9E, or degrees east, "
         "e.g. -113"},
    };
    // clang-format on
    for (const auto& c : cases) {
        // Repeats count across both spellings, so --date followed by --date= is still twice.
        // --json=no is refused and not read as switching the flag off. The echo of the long
        // satellite value keeps its first 40 characters and then states the full size.
        const AimRequestParse parse = parsed(c.arguments);
        EXPECT_FALSE(parse.request) << c.error;
        EXPECT_EQ(parse.error, c.error);
    }
}

}  // namespace
}  // namespace dishaim
