// Local time for the times `dishaim aim` gives beside UTC: in a zone of the system's time zone
// database (--tz Area/City, read from zoneinfo by the C library), or the machine's own zone.
// Selecting a zone sets the process's TZ, as the C library takes it.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>

#include "pointing/calendar_date.h"
#include "pointing/installation_figures.h"
#include "pointing/universal_time.h"

namespace dishaim {

struct LocalClock {
    pointing::CalendarDate date;
    int hour = 0;
    int minute = 0;
    int offsetMinutes = 0;     // east of UTC
    std::string abbreviation;  // "MDT", or the offset when the zone has no abbreviation
};

class LocalZone {
  public:
    // The zone `name` (as "America/Denver"), or without a name the machine's own.
    static LocalZone select(const std::optional<std::string>& name);

    // An error line when `name` is no zone of the database, or nothing.
    static std::optional<std::string> problemWith(const std::string& name);

    // "America/Denver", or the machine's zone's abbreviation at `instant` when none was named.
    std::string nameAt(pointing::UtcSeconds instant) const;
    bool named() const { return name_.has_value(); }

    // The local time of an instant, to the minute (rounded to the nearest), in the zone selected
    // last: the C library's, as TZ holds it.
    static LocalClock at(pointing::UtcSeconds instant);

    // The span of `date` in this zone, from one local midnight to the next.
    pointing::DaySpan day(const pointing::CalendarDate& date) const;

  private:
    explicit LocalZone(std::optional<std::string> name) : name_(std::move(name)) {}
    std::optional<std::string> name_;
};

// What the sites of one run share about local time: the machine's own zone as the run found TZ
// (a site without a zone after one with a zone gets the machine's again), the names already found
// in the database, and the spans of days (as LocalZone::day gives them), each worked out once: a
// run of many sites asks for the same few.
class LocalZones {
  public:
    LocalZones();

    // LocalZone::problemWith, the database looked in once for each name.
    std::optional<std::string> problemWith(const std::string& name);

    // The zone `name`, or without a name the machine's own as the run found it.
    LocalZone select(const std::optional<std::string>& name);

    pointing::DaySpan day(const LocalZone& zone, const pointing::CalendarDate& date);
    // LocalZone::nameAt the start of `date` (UTC), worked out once with its day.
    std::string nameOn(const LocalZone& zone, const pointing::CalendarDate& date);

  private:
    struct ZoneDay {
        pointing::DaySpan span;
        std::string abbreviationAtStart;  // the zone's at the start of the day (UTC)
    };
    const ZoneDay& zoneDay(const LocalZone& zone, const pointing::CalendarDate& date);

    std::optional<std::string> machineSetting_;  // TZ as the run found it, if set
    std::set<std::string> foundNames_;
    using Key = std::tuple<std::string, int, int, int>;  // TZ as set, the date
    // Looked up by the setting as the C library holds it, with no string made for it.
    std::map<Key, ZoneDay, std::less<>> days_;
};

// "12:42 MDT"
std::string clockText(const LocalClock& clock);

// "2026-06-01T12:42-06:00"
std::string isoMinuteText(const LocalClock& clock);
// The same at `at`, which has room for kMostIsoMinuteBytes; where the text ends.
inline constexpr std::size_t kMostIsoMinuteBytes = 40;
char* putIsoMinuteText(char* at, const LocalClock& clock);

}  // namespace dishaim
