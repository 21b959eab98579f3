/*
 * Reads coordinates, dates, lengths, angles and frequencies as people type them, and gives back
 * either a value or a phrase saying what is wrong. The phrase starts with a verb so that the
 * caller can put it after the quoted value. Numbers pass through readDecimal, which is stricter
 * than the library parser, and the readers then add their own signs, letters, units and ranges.
 */
#include "platform/aim/coordinate_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace dishaim {

namespace {

// Drops spaces and tabs at both ends. The result is a view into the caller's text and lives no
// longer than that text.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// Compares characters directly because std::isdigit is undefined for negative char values, which
// the bytes of a degree sign can be.
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A plain decimal number: an optional sign, digits with at most one point, at least one digit
// (no exponent, no "inf" or "nan", which the library parser would take).
std::optional<double> readDecimal(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        // The sign is taken off by hand, as from_chars accepts no leading plus.
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    const auto digits = std::count_if(text.begin(), text.end(), isDigit);
    const auto points = std::count(text.begin(), text.end(), '.');
    // The sum leaves no room for any other character: "38.9072" has 6 digits and 1 point in 7
    // characters, while "1e5" has 2 digits in 3 and is refused. A second sign fails in the same
    // way.
    if (digits == 0 || points > 1 || digits + points != static_cast<long>(text.size())) {
        return std::nullopt;
    }
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The shape is right by now, but a number too large for a double still ends here.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return negative ? -value : value;
}

// Degrees with an optional hemisphere letter after them: `positive` or `negative` (either case,
// a degree sign and spaces allowed before it). A number with a letter carries no sign.
struct SignedDegrees {
    std::optional<double> value;
    // Tells a letter of the wrong axis from text that does not read at all; `value` is empty in
    // both cases.
    bool wrongLetter = false;
};

SignedDegrees readHemisphereDegrees(std::string_view text, char positive, char negative) {
    text = trimmed(text);
    if (text.empty()) return {};
    // Clearing this bit turns w into W, and moves digits below A, so that the range test below
    // does not take them for letters.
    const char last = static_cast<char>(text.back() & ~0x20);  // upper case for letters
    if (last >= 'A' && last <= 'Z') {
        text.remove_suffix(1);
        text = trimmed(text);
        constexpr std::string_view kDegreeSign = "\u00b0";
        // The sign is more than one byte in UTF-8, hence its own size and not 1.
        if (text.ends_with(kDegreeSign)) text.remove_suffix(kDegreeSign.size());
        if (last != positive && last != negative) return {{}, true};
        // A bare letter has no number, and -77W would give the side twice.
        if (text.empty() || text.front() == '-' || text.front() == '+') return {};
        const std::optional<double> magnitude = readDecimal(text);
        if (!magnitude) return {};
        // 77.0369W becomes -77.0369, and 38.9072N stays positive.
        return {last == positive ? *magnitude : -*magnitude, false};
    }
    return {readDecimal(text), false};
}

// The same letters, in any case.
bool sameLetters(std::string_view a, std::string_view b) {
    // Equal sizes are checked first, so the index is valid in both. Setting the bit 0x20 makes G
    // and g alike.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if ((a[i] | 0x20) != (b[i] | 0x20)) return false;
    }
    return true;
}

// "0 to 45"
std::string rangeText(double lowest, double highest) {
    char text[64];
    // %g leaves out trailing zeros, so 45.0 prints as 45.
    std::snprintf(text, sizeof text, "%g to %g", lowest, highest);
    return text;
}

// Checks nothing itself: readDate passes it at most four characters, all known to be digits, so it
// cannot overflow.
int digitsValue(std::string_view digits) {
    int value = 0;
    for (char c : digits) value = value * 10 + (c - '0');
    return value;
}

}  // namespace

TextReading<pointing::Station> readStation(std::string_view text) {
    const auto comma = text.find(',');
    if (comma == std::string_view::npos || text.find(',', comma + 1) != std::string_view::npos) {
        return {{}, "is not LAT,LON"};
    }
    const SignedDegrees latitude = readHemisphereDegrees(text.substr(0, comma), 'N', 'S');
    const SignedDegrees longitude = readHemisphereDegrees(text.substr(comma + 1), 'E', 'W');
    // The letters come before the values, because a wrong letter also leaves the value empty and
    // would otherwise get the vaguer message.
    if (latitude.wrongLetter) return {{}, "has a latitude marked other than N or S"};
    if (longitude.wrongLetter) return {{}, "has a longitude marked other than E or W"};
    if (!latitude.value) return {{}, "has a latitude that does not read"};
    if (!longitude.value) return {{}, "has a longitude that does not read"};
    if (std::fabs(*latitude.value) > 90) return {{}, "has a latitude beyond ±90°"};
    if (std::fabs(*longitude.value) > 180) return {{}, "has a longitude beyond ±180°"};
    return {pointing::Station{*latitude.value, *longitude.value}, ""};
}

TextReading<double> readSatelliteLongitude(std::string_view text) {
    const SignedDegrees longitude = readHemisphereDegrees(text, 'E', 'W');
    if (longitude.wrongLetter || !longitude.value) return {{}, "does not read as a longitude"};
    const double size = std::fabs(*longitude.value);
    if (size > 180) return {{}, "is beyond 180° east or west"};
    // Only the meridians 0 and 180 are the same from either side.
    const std::string_view given = trimmed(text);
    // The text is not empty here, since a number was read from it. "-113" is sided by its sign and
    // "113W" by its letter, while "113" is not and gives kNoSide.
    const bool sided = given.front() == '-' || given.front() == '+' || !isDigit(given.back());
    if (!sided && size != 0 && size != 180) return {{}, std::string(kNoSide)};
    // Adding 0.0 turns the negative zero that 0W or -0 gives into plain zero.
    return {*longitude.value + 0.0, ""};
}

TextReading<pointing::CalendarDate> readDate(std::string_view text) {
    // The length is tested first, so the fixed positions after it exist.
    const bool shaped = text.size() == 10 && text[4] == '-' && text[7] == '-' &&
                        std::all_of(text.begin(), text.begin() + 4, isDigit) &&
                        std::all_of(text.begin() + 5, text.begin() + 7, isDigit) &&
                        std::all_of(text.begin() + 8, text.end(), isDigit);
    if (!shaped) return {{}, "is not YYYY-MM-DD"};
    const pointing::CalendarDate date = {digitsValue(text.substr(0, 4)),
                                         digitsValue(text.substr(5, 2)),
                                         digitsValue(text.substr(8, 2))};
    // Comes before the range of years, so 2026-02-30 is refused as no day of the calendar.
    if (!pointing::isValidDate(date)) return {{}, "is not a day of the calendar"};
    if (date.year < kFirstYear || date.year > kLastYear) {
        return {{}, "is outside the years 1900 to 2100 the figures are made for"};
    }
    return {date, ""};
}

TextReading<double> readLengthM(std::string_view text, std::span<const LengthUnit> units) {
    text = trimmed(text);
    // The unit starts at the first character that cannot belong to a number, which may be a space:
    // "18 in" splits into "18" and " in", and both parts are trimmed.
    const auto unitStart = text.find_first_not_of("+-.0123456789");
    if (unitStart == std::string_view::npos) return {{}, "has no unit"};
    const std::string_view number = trimmed(text.substr(0, unitStart));
    const std::string_view unit = trimmed(text.substr(unitStart));
    const std::optional<double> value = readDecimal(number);
    if (!value) return {{}, "is not a length"};
    for (const LengthUnit& known : units) {
        if (sameLetters(unit, known.name)) {
            if (*value <= 0) return {{}, "is not a length above 0"};
            // The unit's size in metres scales the number: 60cm gives 0.6.
            return {*value * known.metres, ""};
        }
    }
    std::string names;
    for (std::size_t i = 0; i < units.size(); ++i) {
        // Puts "or" before the last name and commas before those between, as in "a, b or c".
        names += (i == 0 ? "" : i + 1 == units.size() ? " or " : ", ") + std::string(units[i].name);
    }
    return {{}, "has a unit other than " + names};
}

TextReading<double> readDegrees(std::string_view text, double lowest, double highest) {
    text = trimmed(text);
    constexpr std::string_view kDegreeSign = "\u00b0";
    if (text.ends_with(kDegreeSign)) text.remove_suffix(kDegreeSign.size());
    const std::optional<double> value = readDecimal(trimmed(text));
    if (!value) return {{}, "is not a number of degrees"};
    // Both limits are themselves allowed.
    if (*value < lowest || *value > highest)
        return {{}, "is outside " + rangeText(lowest, highest)};
    return {*value + 0.0, ""};
}

TextReading<double> readFrequencyGHz(std::string_view text) {
    text = trimmed(text);
    // The unit is optional. Asking for more than three characters leaves a bare "GHz" as it is,
    // and it then fails as a number.
    if (text.size() > 3 && sameLetters(text.substr(text.size() - 3), "GHz")) {
        text.remove_suffix(3);
    }
    const std::optional<double> value = readDecimal(trimmed(text));
    if (!value) return {{}, "is not a frequency in GHz"};
    if (*value < kLowestFrequencyGHz || *value > kHighestFrequencyGHz) {
        return {{}, "is outside " + rangeText(kLowestFrequencyGHz, kHighestFrequencyGHz) + " GHz"};
    }
    return {*value, ""};
}

}  // namespace dishaim
