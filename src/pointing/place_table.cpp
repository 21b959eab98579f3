#include "pointing/place_table.h"

#include <algorithm>
#include <cstdint>

namespace dishaim::pointing {

namespace {

constexpr int kMaxDecimals = 4;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool allDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), isDigit);
}

// "-77.0369" and the like: a sign, digits, and up to four decimals after a point. Read as whole
// ten-thousandths, so the value does not depend on the locale or on a floating-point parser.
std::optional<double> readDegrees(std::string_view text) {
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) text.remove_prefix(1);
    const auto point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view decimals =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    if (!allDigits(whole) || whole.size() > 3) return std::nullopt;
    if (point != std::string_view::npos &&
        (!allDigits(decimals) || decimals.size() > kMaxDecimals)) {
        return std::nullopt;
    }
    std::int64_t tenThousandths = 0;
    for (char c : whole) tenThousandths = tenThousandths * 10 + (c - '0');
    for (int i = 0; i < kMaxDecimals; ++i) {
        const char c = i < static_cast<int>(decimals.size()) ? decimals[i] : '0';
        tenThousandths = tenThousandths * 10 + (c - '0');
    }
    const double value = static_cast<double>(tenThousandths) / 10000.0;
    return negative ? -value : value;
}

// The next field up to a space; `rest` is left after the space.
std::string_view nextField(std::string_view& rest) {
    const auto space = rest.find(' ');
    const std::string_view field = rest.substr(0, space);
    rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
    return field;
}

char lowerCase(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// A place name made comparable: lower case, single spaces, no space before the comma and one
// after it, none at the ends.
std::string comparableName(std::string_view name) {
    std::string out;
    bool pendingSpace = false;
    for (char c : name) {
        if (c == ' ' || c == '\t') {
            pendingSpace = !out.empty();
            continue;
        }
        if (c == ',') {
            out += ',';
            pendingSpace = true;
            continue;
        }
        if (pendingSpace) out += ' ';
        pendingSpace = false;
        out += lowerCase(c);
    }
    return out;
}

std::string lineError(std::size_t lineNumber, std::string_view what) {
    return "line " + std::to_string(lineNumber) + ": " + std::string(what);
}

}  // namespace

PlaceTableParse parsePlaceTable(std::string_view text) {
    PlaceTable table;
    std::size_t lineNumber = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;

        std::string_view rest = line;
        const std::string_view zip = nextField(rest);
        const std::optional<double> latitude = readDegrees(nextField(rest));
        const std::optional<double> longitude = readDegrees(nextField(rest));
        if (zip.size() != 5 || !allDigits(zip)) {
            return {{}, lineError(lineNumber, "the ZIP code is not five digits")};
        }
        if (!latitude || *latitude < -90 || *latitude > 90) {
            return {{}, lineError(lineNumber, "the latitude does not read")};
        }
        if (!longitude || *longitude < -180 || *longitude > 180) {
            return {{}, lineError(lineNumber, "the longitude does not read")};
        }
        if (rest.find(',') == std::string_view::npos) {
            return {{}, lineError(lineNumber, "the place is not \"City, ST\"")};
        }
        table.places.push_back({std::string(zip), *latitude, *longitude, std::string(rest)});
    }
    std::stable_sort(table.places.begin(), table.places.end(),
                     [](const Place& a, const Place& b) { return a.zip < b.zip; });
    const auto repeated =
        std::adjacent_find(table.places.begin(), table.places.end(),
                           [](const Place& a, const Place& b) { return a.zip == b.zip; });
    if (repeated != table.places.end()) {
        return {{}, "the ZIP code " + repeated->zip + " is given twice"};
    }
    return {std::move(table), ""};
}

const Place* findZip(const PlaceTable& table, std::string_view zip) {
    const auto found = std::lower_bound(
        table.places.begin(), table.places.end(), zip,
        [](const Place& place, std::string_view wanted) { return place.zip < wanted; });
    return found != table.places.end() && found->zip == zip ? &*found : nullptr;
}

const Place* findPlace(const PlaceTable& table, std::string_view name) {
    const std::string wanted = comparableName(name);
    if (wanted.empty()) return nullptr;
    // The places are in ZIP order, so the first match is the lowest-numbered ZIP code.
    const auto found =
        std::find_if(table.places.begin(), table.places.end(),
                     [&](const Place& place) { return comparableName(place.name) == wanted; });
    return found != table.places.end() ? &*found : nullptr;
}

}  // namespace dishaim::pointing
