/*
 * Turns UTC instants into local clocks, and local dates into spans of UTC, through the C library's
 * localtime_r and mktime. Both work in the zone that TZ names for the whole process, so a zone
 * must be selected before its clocks or days are asked for, and selecting another changes the
 * answers. A LocalZone holds just its name, not the zone's rules. LocalZones sits on top: it puts
 * the machine's TZ back when a site names no zone, and keeps day spans by TZ and date. The text
 * functions at the end work from a finished LocalClock and don't consult TZ.
 */
#include "platform/aim/local_time.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>

#include "platform/command_line/shown_input.h"
#include "pointing/shown_values.h"

namespace dishaim {

namespace {

constexpr const char* kDefaultZoneDirectory = "/usr/share/zoneinfo";
constexpr std::string_view kZoneFileMagic = "TZif";

// An empty TZDIR counts as unset.
std::string zoneDirectory() {
    const char* directory = std::getenv("TZDIR");
    return directory != nullptr && *directory != '\0' ? directory : kDefaultZoneDirectory;
}

std::time_t timeOf(pointing::UtcSeconds instant) {
    return static_cast<std::time_t>(instant.time_since_epoch().count());
}

// POSIX doesn't require localtime_r to look at TZ again, which is why whoever changes TZ here
// calls tzset at once.
std::tm localTm(pointing::UtcSeconds instant) {
    const std::time_t time = timeOf(instant);
    std::tm local{};
    localtime_r(&time, &local);
    return local;
}

// The instant of local midnight at the start of `date`.
pointing::UtcSeconds localMidnight(const pointing::CalendarDate& date) {
    std::tm local{};
    // A tm counts years from 1900 and months from 0: 2026-06-01 goes in as 126, 5, 1.
    local.tm_year = date.year - 1900;
    local.tm_mon = date.month - 1;
    local.tm_mday = date.day;
    local.tm_isdst = -1;  // whichever holds then
    return pointing::UtcSeconds{std::chrono::seconds{std::mktime(&local)}};
}

}  // namespace

// Without a name TZ is left as it stands, which may be the zone of an earlier call;
// LocalZones::select restores the machine's setting first.
LocalZone LocalZone::select(const std::optional<std::string>& name) {
    // The C library reads the zone anew only when TZ changes: a run of many sites in one zone
    // sets it once.
    if (name) {
        // The colon is part of what TZ holds afterwards, so the comparison below needs it too:
        // "America/Denver" is compared and set as ":America/Denver".
        const std::string wanted = ":" + *name;
        const char* current = std::getenv("TZ");
        if (current == nullptr || wanted != current) {
            setenv("TZ", wanted.c_str(), 1);
            tzset();
        }
    }
    return LocalZone(name);
}

std::optional<std::string> LocalZone::problemWith(const std::string& name) {
    const std::string wanted = "give a zone of the time zone database such as America/Denver";
    const std::string shown = "--tz \"" + shownInput(name) + "\"";
    // The name is appended to the database directory below, so a leading slash or a ".." anywhere
    // in it is refused before a path is made.
    if (name.empty() || name.front() == '/' || name.find("..") != std::string::npos) {
        return shown + " is not a zone name; " + wanted;
    }
    const std::string path = zoneDirectory() + "/" + name;
    std::ifstream in(path, std::ios::binary);
    char magic[4] = {};
    // A missing file, a directory such as "America" and a file shorter than four bytes all fail
    // the read and get the same answer as a wrong magic. The view takes its length from the array,
    // which has no terminator.
    if (!in.read(magic, sizeof magic) || std::string_view(magic, sizeof magic) != kZoneFileMagic) {
        return "--tz \"" + name + "\" is not in the time zone database " + zoneDirectory() + "; " +
               wanted;
    }
    return std::nullopt;
}

std::string LocalZone::nameAt(pointing::UtcSeconds instant) const {
    return name_ ? *name_ : at(instant).abbreviation;
}

LocalClock LocalZone::at(pointing::UtcSeconds instant) {
    // Rounding comes before the conversion so that a carry reaches the hour and the date: 23:59:40
    // becomes 00:00 of the next day.
    const std::tm local = localTm(pointing::nearestMinute(instant));
    LocalClock clock;
    clock.date = {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
    clock.hour = local.tm_hour;
    clock.minute = local.tm_min;
    // tm_gmtoff is in seconds east of UTC, so -21600 gives -360; an offset with odd seconds is cut
    // toward zero.
    clock.offsetMinutes = static_cast<int>(local.tm_gmtoff / 60);
    clock.abbreviation = local.tm_zone != nullptr ? local.tm_zone : "";
    return clock;
}

// The end is the next date's own midnight rather than 24 hours on, so a day on which the clocks
// change comes out shorter or longer: 2026-03-08 in America/Denver runs from 07:00 UTC to 06:00
// UTC, 23 hours. The zone must be the one selected last.
pointing::DaySpan LocalZone::day(const pointing::CalendarDate& date) const {
    const pointing::UtcSeconds from = localMidnight(date);
    // The next date is found by UTC day arithmetic, which carries over month and year ends and has
    // no clock changes.
    const pointing::CalendarDate next =
        pointing::utcDateOf(pointing::startOfDayUtc(date) + std::chrono::days{1});
    return {from, localMidnight(next)};
}

// Must run before any zone is selected, or that zone would be taken for the machine's. The setting
// is copied because a later setenv may invalidate getenv's pointer.
LocalZones::LocalZones() {
    if (const char* setting = std::getenv("TZ")) machineSetting_ = setting;
}

std::optional<std::string> LocalZones::problemWith(const std::string& name) {
    if (foundNames_.contains(name)) return std::nullopt;
    auto problem = LocalZone::problemWith(name);
    // Only names that were found are kept; one that failed is looked for again if it comes back.
    if (!problem) foundNames_.insert(name);
    return problem;
}

LocalZone LocalZones::select(const std::optional<std::string>& name) {
    if (!name) {
        const char* current = std::getenv("TZ");
        if (machineSetting_ && (current == nullptr || *machineSetting_ != current)) {
            setenv("TZ", machineSetting_->c_str(), 1);
            tzset();
        } else if (!machineSetting_ && current != nullptr) {
            // TZ is removed rather than set empty: unset means the system's default zone, while an
            // empty TZ means UTC.
            unsetenv("TZ");
            tzset();
        }
    }
    return LocalZone::select(name);
}

pointing::DaySpan LocalZones::day(const LocalZone& zone, const pointing::CalendarDate& date) {
    return zoneDay(zone, date).span;
}

// A named zone answers with its name alone, so no day is worked out for it here.
std::string LocalZones::nameOn(const LocalZone& zone, const pointing::CalendarDate& date) {
    const pointing::UtcSeconds start = pointing::startOfDayUtc(date);
    return zone.named() ? zone.nameAt(start) : zoneDay(zone, date).abbreviationAtStart;
}

// Keyed by TZ rather than by the zone's name, since TZ is what decides the C library's answers.
// The reference returned stays good as other days are added, because a std::map doesn't move its
// entries.
const LocalZones::ZoneDay& LocalZones::zoneDay(const LocalZone& zone,
                                               const pointing::CalendarDate& date) {
    const char* setting = std::getenv("TZ");
    // The view points into the environment and holds until TZ next changes, which nothing before
    // the emplace does. An unset TZ is keyed as empty; a zone selected by name has at least its
    // colon, so the two can't meet.
    const std::tuple<std::string_view, int, int, int> key{setting != nullptr ? setting : "",
                                                          date.year, date.month, date.day};
    const auto known = days_.find(key);
    if (known != days_.end()) return known->second;
    ZoneDay day{zone.day(date), LocalZone::at(pointing::startOfDayUtc(date)).abbreviation};
    return days_.emplace(Key{std::get<0>(key), date.year, date.month, date.day}, std::move(day))
        .first->second;
}

std::string clockText(const LocalClock& clock) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", clock.hour, clock.minute);
    return std::string(text) + " " + clock.abbreviation;
}

std::string isoMinuteText(const LocalClock& clock) {
    char text[kMostIsoMinuteBytes];
    // putIsoMinuteText writes no terminator, so the string is built from the end it returns.
    return std::string(text, putIsoMinuteText(text, clock));
}

char* putIsoMinuteText(char* at, const LocalClock& clock) {
    // "Thh:mm+hh:mm": a clock's hours and minutes, and a zone's offset, each in two digits.
    const int offset = std::abs(clock.offsetMinutes);
    const auto twoDigits = [](char* to, int value) {
        to[0] = static_cast<char>('0' + value / 10 % 10);
        to[1] = static_cast<char>('0' + value % 10);
    };
    // The sign is taken from the whole offset and the digits from its magnitude, so that neither
    // part carries a sign of its own: -210 gives '-', 03 and 30.
    char time[12] = {'T', 0, 0, ':', 0, 0, clock.offsetMinutes < 0 ? '-' : '+', 0, 0, ':', 0, 0};
    twoDigits(time + 1, clock.hour);
    twoDigits(time + 4, clock.minute);
    twoDigits(time + 7, offset / 60);
    twoDigits(time + 10, offset % 60);
    const std::string date = pointing::isoDateText(clock.date);
    at = std::copy(date.begin(), date.end(), at);
    return std::copy(std::begin(time), std::end(time), at);
}

}  // namespace dishaim
