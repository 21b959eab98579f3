// Local time beside UTC for `dishaim aim`: the zones of the system's database, a day's span from
// local midnight to local midnight (23 or 25 hours when the clocks change), and the texts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/aim/local_time.h"

namespace dishaim {
namespace {

using pointing::startOfDayUtc;
using std::chrono::hours;
using std::chrono::minutes;

// Puts the process's TZ back as it was.
class LocalTime : public ::testing::Test {
  protected:
    void SetUp() override {
        if (const char* zone = std::getenv("TZ")) saved_ = zone;
    }
    void TearDown() override {
        if (saved_) {
            setenv("TZ", saved_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

  private:
    std::optional<std::string> saved_;
};

TEST_F(LocalTime, ClocksInNamedZones) {
    struct Case {
        const char* zone;
        int hour;
        int minute;
        int offsetMinutes;
        const char* clock;
        const char* iso;
    };
    // 18:42 UTC on 1 June 2026.
    // clang-format off
    const Case cases[] = {
        {"America/Denver",  12, 42, -360, "12:42 MDT",   "2026-06-01T12:42-06:00"},
        {"Asia/Kolkata",     0, 12,  330, "00:12 IST",   "2026-06-02T00:12+05:30"},
        {"Pacific/Chatham",  7, 27,  765, "07:27 +1245", "2026-06-02T07:27+12:45"},
        {"UTC",             18, 42,    0, "18:42 UTC",   "2026-06-01T18:42+00:00"},
    };
    // clang-format on
    const pointing::UtcSeconds instant = startOfDayUtc({2026, 6, 1}) + hours{18} + minutes{42};
    for (const Case& c : cases) {
        ASSERT_FALSE(LocalZone::problemWith(c.zone)) << c.zone;
        const LocalZone zone = LocalZone::select(std::string(c.zone));
        const LocalClock clock = zone.at(instant);
        EXPECT_EQ(clock.hour, c.hour) << c.zone;
        EXPECT_EQ(clock.minute, c.minute) << c.zone;
        EXPECT_EQ(clock.offsetMinutes, c.offsetMinutes) << c.zone;
        EXPECT_EQ(clockText(clock), c.clock) << c.zone;
        EXPECT_EQ(isoMinuteText(clock), c.iso) << c.zone;
        EXPECT_EQ(zone.nameAt(instant), c.zone);
    }
}

TEST_F(LocalTime, ADayRunsFromLocalMidnightToLocalMidnight) {
    const LocalZone denver = LocalZone::select(std::string("America/Denver"));
    const pointing::DaySpan june = denver.day({2026, 6, 1});
    EXPECT_EQ(june.from, startOfDayUtc({2026, 6, 1}) + hours{6});
    EXPECT_EQ(june.until, startOfDayUtc({2026, 6, 2}) + hours{6});
    // The clocks go forward on 8 March 2026 and back on 1 November.
    const pointing::DaySpan spring = denver.day({2026, 3, 8});
    EXPECT_EQ(spring.until - spring.from, hours{23});
    const pointing::DaySpan autumn = denver.day({2026, 11, 1});
    EXPECT_EQ(autumn.until - autumn.from, hours{25});
}

// In a run of many sites, a site with no zone after one with a zone is given the machine's own
// zone again, whether the machine's zone is TZ or TZ is unset.
TEST_F(LocalTime, ASiteWithoutAZoneAfterOneWithAZoneGetsTheMachinesZone) {
    const pointing::UtcSeconds instant = startOfDayUtc({2026, 6, 1}) + hours{18} + minutes{42};
    for (const std::optional<std::string>& machine :
         {std::optional<std::string>("Asia/Kolkata"), std::optional<std::string>()}) {
        if (machine) {
            setenv("TZ", machine->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
        const int machineOffset = LocalZone::select(std::nullopt).at(instant).offsetMinutes;
        LocalZones zones;
        EXPECT_EQ(zones.select(std::string("America/Denver")).at(instant).offsetMinutes, -360);
        EXPECT_EQ(zones.select(std::nullopt).at(instant).offsetMinutes, machineOffset)
            << machine.value_or("TZ unset");
        EXPECT_FALSE(zones.problemWith("America/Denver"));
        EXPECT_TRUE(zones.problemWith("Mars/Olympus_Mons"));
    }
}

TEST_F(LocalTime, ZonesOutsideTheDatabaseAreRefused) {
    for (const char* name : {"Mars/Olympus_Mons", "", "../../etc/passwd", "/etc/localtime",
                             "America", "America/Denver/x"}) {
        const std::optional<std::string> problem = LocalZone::problemWith(name);
        ASSERT_TRUE(problem) << name;
        EXPECT_NE(problem->find(std::string("--tz \"") + name + "\""), std::string::npos);
        EXPECT_NE(problem->find("America/Denver"), std::string::npos) << *problem;
    }
}

}  // namespace
}  // namespace dishaim
