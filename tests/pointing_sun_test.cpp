// The sun as an installer uses it: the minute its azimuth is the satellite's (the shadow
// method), and the sun outages around the equinoxes, on known stations. The sun's position and
// the times are held against an independent ephemeris elsewhere (pointing_sun_check); here, what
// the figures mean.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "pointing/look_geometry.h"
#include "pointing/sun_alignment.h"
#include "pointing/sun_outage.h"
#include "pointing/sun_position.h"
#include "pointing/sun_table.h"

namespace dishaim::pointing {
namespace {

using std::chrono::days;
using std::chrono::hours;
using std::chrono::minutes;

double daysBetween(UtcSeconds a, UtcSeconds b) {
    return std::fabs(static_cast<double>((a - b).count())) / 86400.0;
}

TEST(SunAlignment, TheSunStandsInTheSatellitesAzimuth) {
    struct Case {
        const char* what;
        Station station;
        double satellite;
        CalendarDate date;
    };
    // clang-format off
    const Case cases[] = {
        {      "Denver, 119° W, June", {39.7392, -104.9903}, -119.0,  {2026, 6, 1}},
        {   "Miami, 97° W, September",  {25.7617, -80.1918},  -97.0, {2030, 9, 23}},
        {    "Sydney, 156° E, August", {-33.8688, 151.2093},  156.0, {2026, 8, 10}},
        {"Anchorage, 129° W, January", {61.2181, -149.9003}, -129.0, {2027, 1, 15}},
    };
    // clang-format on
    for (const Case& c : cases) {
        const double azimuth = lookGeometry(c.station, c.satellite).trueAzimuthDeg;
        const UtcSeconds from = startOfDayUtc(c.date);
        const std::vector<SunAlignment> found =
            sunAlignments(c.station, azimuth, from, from + days{1});
        ASSERT_EQ(found.size(), 1u) << c.what;
        const SunPosition sun = sunPosition(c.station, found[0].instant);
        // The sun's azimuth moves under 0.01° a second away from the zenith.
        EXPECT_NEAR(std::remainder(sun.azimuthDeg - azimuth, 360.0), 0.0, 0.01) << c.what;
        EXPECT_EQ(found[0].sunElevationDeg, sun.elevationDeg) << c.what;
        EXPECT_GT(found[0].sunElevationDeg, 0.0) << c.what;
    }
}

TEST(SunAlignment, OnlyInstantsWithinTheSpan) {
    const Station denver{39.7392, -104.9903};
    const double azimuth = lookGeometry(denver, -119.0).trueAzimuthDeg;
    const UtcSeconds day = startOfDayUtc({2026, 6, 1});
    const std::vector<SunAlignment> week = sunAlignments(denver, azimuth, day, day + days{7});
    ASSERT_EQ(week.size(), 7u);
    for (std::size_t i = 1; i < week.size(); ++i) {
        // A day later, within a minute or two of the same time.
        EXPECT_NEAR(static_cast<double>((week[i].instant - week[i - 1].instant).count()), 86400.0,
                    120.0);
    }
    EXPECT_TRUE(
        sunAlignments(denver, azimuth, week[0].instant + minutes{5}, week[1].instant - minutes{5})
            .empty());
}

TEST(SunOutage, ComesNearAnEquinoxAtTheHourTheAzimuthsMeet) {
    struct Case {
        const char* what;
        Station station;
        double satellite;
        bool north;  // outages before the March equinox and after the September one
    };
    // clang-format off
    const Case cases[] = {
        {     "Denver, 119° W", {39.7392, -104.9903}, -119.0,  true},
        {"Washington, 61.5° W",  {38.9072, -77.0369},  -61.5,  true},
        {     "Sydney, 156° E", {-33.8688, 151.2093},  156.0, false},
    };
    // clang-format on
    const UtcSeconds marchEquinox = startOfDayUtc({2026, 3, 20}) + minutes{14 * 60 + 46};
    const UtcSeconds septemberEquinox = startOfDayUtc({2026, 9, 23}) + minutes{6 * 60 + 5};
    for (const Case& c : cases) {
        const double azimuth = lookGeometry(c.station, c.satellite).trueAzimuthDeg;
        int spring = 0;
        int autumn = 0;
        for (const OutageSeason& season : comingOutageSeasons({2026, 1, 10})) {
            for (const SunOutage& outage :
                 sunOutages(c.station, c.satellite, 1.0, season.from, season.until)) {
                const bool inMarch = outage.peak < startOfDayUtc({2026, 6, 1});
                const UtcSeconds equinox = inMarch ? marchEquinox : septemberEquinox;
                (inMarch ? spring : autumn) += 1;
                EXPECT_LT(daysBetween(outage.peak, equinox), 25.0) << c.what;
                EXPECT_EQ(outage.peak < equinox, c.north == inMarch) << c.what;
                EXPECT_LT(outage.start, outage.peak);
                EXPECT_LT(outage.peak, outage.end);
                EXPECT_LE(outage.end - outage.start, minutes{10}) << c.what;
                EXPECT_LT(outage.minSeparationDeg, 1.0);
                // The sun stands in the satellite's azimuth within minutes of the peak.
                const std::vector<SunAlignment> aligned = sunAlignments(
                    c.station, azimuth, outage.peak - minutes{30}, outage.peak + minutes{30});
                ASSERT_EQ(aligned.size(), 1u) << c.what;
                EXPECT_LE(std::chrono::abs(aligned[0].instant - outage.peak), minutes{3}) << c.what;
            }
        }
        // A few days in each season: the sun's declination moves 0.4° a day near an equinox.
        EXPECT_GE(spring, 3) << c.what;
        EXPECT_LE(spring, 8) << c.what;
        EXPECT_GE(autumn, 3) << c.what;
        EXPECT_LE(autumn, 8) << c.what;
    }
}

TEST(SunOutage, AnOutageUnderWayAtTheSpansEndEndsThere) {
    const Station denver{39.7392, -104.9903};
    const UtcSeconds from = startOfDayUtc({2026, 2, 1});
    const UtcSeconds until = startOfDayUtc({2026, 5, 1});
    const std::vector<SunOutage> season = sunOutages(denver, -119.0, 1.0, from, until);
    ASSERT_FALSE(season.empty());
    const UtcSeconds cut = season[0].peak;
    const std::vector<SunOutage> cutShort = sunOutages(denver, -119.0, 1.0, from, cut);
    ASSERT_EQ(cutShort.size(), 1u);
    EXPECT_EQ(cutShort[0].start, season[0].start);
    EXPECT_EQ(cutShort[0].end, cut);
    // A limit wider than any separation: one outage, the whole span.
    const std::vector<SunOutage> always = sunOutages(denver, -119.0, 181.0, from, from + days{2});
    ASSERT_EQ(always.size(), 1u);
    EXPECT_EQ(always[0].start, from);
    EXPECT_EQ(always[0].end, from + days{2});
}

// The searches pass over the turns of the earth in which the sun's declination cannot come near
// a direction's: every instant of a year it does lies in a stretch the table names, and the
// stretches are little longer than those instants. A direction beyond the sun's reach gets none.
TEST(SunTable, NamesEveryStretchTheDeclinationComesNear) {
    struct Case {
        double declinationDeg;
        double reachDeg;
    };
    // clang-format off
    const Case cases[] = {
        {-6.0, 1.0}, {0.0, 0.3}, {8.5, 4.0},  // crossed near the equinoxes
        {23.3, 0.5}, {-23.2, 1.0},            // reached and left near a solstice
        {30.0, 1.0},                          // never
    };
    // clang-format on
    const UtcSeconds from = startOfDayUtc({2026, 1, 1}) + hours{7};
    const UtcSeconds until = from + days{365};
    constexpr minutes kLook{10};
    for (const Case& c : cases) {
        SunTable table;
        std::vector<std::pair<UtcSeconds, UtcSeconds>> stretches;
        for (std::optional<UtcSeconds> start =
                 table.firstReaching(from, until, c.declinationDeg, c.reachDeg);
             start;) {
            const UtcSeconds end =
                table.firstBeyondReach(*start, until, c.declinationDeg, c.reachDeg);
            stretches.emplace_back(*start, end);
            start = table.firstReaching(std::max(end, *start + std::chrono::seconds{1}), until,
                                        c.declinationDeg, c.reachDeg);
        }
        double nearDays = 0;
        for (UtcSeconds at = from; at < until; at += kLook) {
            const double declinationDeg = table.declinationDeg(daysFromJ2000(at));
            if (std::fabs(declinationDeg - c.declinationDeg) > c.reachDeg) continue;
            nearDays += 1.0 / 144.0;
            EXPECT_TRUE(std::any_of(stretches.begin(), stretches.end(),
                                    [&](const auto& s) { return s.first <= at && at < s.second; }))
                << c.declinationDeg << "° missed at " << at.time_since_epoch().count();
        }
        double namedDays = 0;
        for (const auto& [start, end] : stretches) namedDays += daysBetween(start, end);
        EXPECT_LE(namedDays, nearDays + 0.5 * static_cast<double>(stretches.size()))
            << c.declinationDeg << "°: " << stretches.size() << " stretches";
        EXPECT_EQ(stretches.empty(), c.declinationDeg > 24) << c.declinationDeg << "°";
    }
}

TEST(SunOutage, TheComingSpringAndAutumn) {
    struct Case {
        CalendarDate date;
        CalendarDate first;
        CalendarDate second;
    };
    // clang-format off
    const Case cases[] = {
        { {2026, 1, 10}, {2026, 2, 1}, {2026, 8, 1}},
        { {2026, 3, 10}, {2026, 2, 1}, {2026, 8, 1}},
        {  {2026, 5, 1}, {2026, 8, 1}, {2027, 2, 1}},
        {{2026, 10, 31}, {2026, 8, 1}, {2027, 2, 1}},
        { {2026, 11, 1}, {2027, 2, 1}, {2027, 8, 1}},
    };
    // clang-format on
    for (const Case& c : cases) {
        const auto seasons = comingOutageSeasons(c.date);
        static_assert(std::tuple_size_v<decltype(seasons)> == 2);
        EXPECT_EQ(seasons[0].from, startOfDayUtc(c.first)) << c.date.month << "/" << c.date.day;
        EXPECT_EQ(seasons[1].from, startOfDayUtc(c.second)) << c.date.month << "/" << c.date.day;
        EXPECT_EQ(seasons[0].until - seasons[0].from, days{89 + (c.first.month == 8 ? 3 : 0)});
    }
}

TEST(UniversalTime, JulianDaysAndCalendarDays) {
    EXPECT_EQ(julianDay(startOfDayUtc({2000, 1, 1}) + std::chrono::hours{12}), 2451545.0);
    EXPECT_EQ(julianDay(startOfDayUtc({1900, 1, 1})), 2415020.5);
    const CalendarDate back = utcDateOf(startOfDayUtc({2100, 12, 31}) + std::chrono::hours{23});
    EXPECT_EQ(back.year, 2100);
    EXPECT_EQ(back.month, 12);
    EXPECT_EQ(back.day, 31);
}

}  // namespace
}  // namespace dishaim::pointing
