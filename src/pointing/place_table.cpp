/*
 * Answers place queries straight from the text of a tab-separated table, parsing lines as a search
 * reaches them. The table must be sorted by place key and, within a key, by falling population;
 * checkPlaceTable() tests this, and the lookup by name relies on it. find() splits a query into
 * possible names and regions, looks each up exactly, and turns to spelling distance over the whole
 * table only when none matches. nearest() also walks the whole table, by distance from a station.
 */
#include "pointing/place_table.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "pointing/great_circle.h"
#include "pointing/place_key.h"
#include "pointing/table_fields.h"

namespace dishaim::pointing {

namespace {

// Among several matches the largest is taken without asking only if it passes both this size and
// the ratio below: 700000 against 60000 is found, 700000 against 80000 stays ambiguous.
constexpr std::int64_t kBigCityPopulation = 100000;
constexpr std::int64_t kDominance = 10;  // times the next match's population
constexpr std::size_t kExamples = 3;
constexpr std::size_t kMostQualifierWords = 3;  // "denver co", "new york new york", ...
constexpr double kKmPerDegreeLatitude = 111.2;

std::string_view nameOfLine(std::string_view line) {
    // Without a tab, find() gives npos and the whole line is the name.
    return line.substr(0, line.find('\t'));
}

// Each call takes the next field off the front of `rest`, so the calls must stay in column order.
// The state is not checked, and may be empty.
std::optional<NamedPlace> readPlaceLine(std::string_view line) {
    std::string_view rest = line;
    NamedPlace place;
    place.name = nextTableField(rest, '\t');
    place.country = nextTableField(rest, '\t');
    place.state = nextTableField(rest, '\t');
    const std::optional<double> latitude = readTableDegrees(nextTableField(rest, '\t'));
    const std::optional<double> longitude = readTableDegrees(nextTableField(rest, '\t'));
    const std::string_view population = nextTableField(rest, '\t');
    if (place.name.empty() || place.country.size() != 2 || !latitude || !longitude ||
        !allDigits(population)) {
        return std::nullopt;
    }
    place.station = {*latitude, *longitude};
    // The digits were checked above, so no sign or trailing text can reach strtoll; the copy gives
    // it the terminating null a string_view need not have.
    place.population = std::strtoll(std::string(population).c_str(), nullptr, 10);
    return place;
}

// No regions means no restriction. One key can name several regions, so a match with any of them
// is enough.
bool inRegions(const NamedPlace& place, const std::vector<const RegionName*>& regions) {
    if (regions.empty()) return true;
    return std::any_of(regions.begin(), regions.end(), [&](const RegionName* region) {
        return region->kind == RegionKind::usState
                   ? place.country == "US" && place.state == region->code
                   : place.country == region->code;
    });
}

// Strictly greater, as a sort requires; equal populations then keep their table order under
// stable_sort.
bool morePopulous(const NamedPlace& a, const NamedPlace& b) {
    return a.population > b.population;
}

// The optimal string alignment distance: insertions, deletions, substitutions and swaps of two
// neighbours, each one step; anything above `limit` is limit + 1.
std::size_t spellingDistance(std::string_view a, std::string_view b, std::size_t limit) {
    // Only an insertion or deletion changes the length, each by one, so the gap is the least the
    // distance can be.
    const std::size_t lengthGap = a.size() > b.size() ? a.size() - b.size() : b.size() - a.size();
    if (lengthGap > limit) return limit + 1;
    std::vector<std::size_t> beforeLast(b.size() + 1);
    std::vector<std::size_t> last(b.size() + 1);
    std::vector<std::size_t> row(b.size() + 1);
    // Row zero: making the first j letters of `b` out of nothing takes j insertions.
    for (std::size_t j = 0; j <= b.size(); ++j) last[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        row[0] = i;
        std::size_t rowBest = row[0];
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
            row[j] = std::min({last[j] + 1, row[j - 1] + 1, last[j - 1] + cost});
            // Two swapped neighbours cost one step from the row two back: "ab" to "ba" is
            // beforeLast[0] + 1 = 1, where substitutions would make 2.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
                row[j] = std::min(row[j], beforeLast[j - 2] + 1);
            }
            rowBest = std::min(rowBest, row[j]);
        }
        // Later rows build on this one, and a swap that reaches past it costs no less than a
        // substitution into it, so no later entry can come back under the limit.
        if (rowBest > limit) return limit + 1;
        // After both swaps `last` holds the row just filled, `beforeLast` the one before it, and
        // `row` the oldest, which is free to be overwritten.
        std::swap(beforeLast, last);
        std::swap(last, row);
    }
    return std::min(last[b.size()], limit + 1);
}

// How far a misspelling may be from a name: one slip in a short name, up to three in a long one.
std::size_t spellingLimit(std::string_view key) {
    return key.size() <= 4 ? 1 : key.size() <= 8 ? 2 : 3;
}

// Strips spaces only, no other white space; text that is all spaces gives an empty string.
std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    const auto last = text.find_last_not_of(' ');
    return first == std::string::npos ? "" : text.substr(first, last - first + 1);
}

std::string regionNameOf(std::string_view code) {
    for (const RegionName& region : kRegionNames) {
        // The kind is checked because a state and a country can share a code, as CA does for
        // California and Canada. A code not in the list is shown as it is.
        if (region.kind == RegionKind::country && region.code == code) {
            return std::string(region.name);
        }
    }
    return std::string(code);
}

}  // namespace

std::string placeLabel(const NamedPlace& place) {
    if (place.country == "US" && !place.state.empty()) return place.name + ", " + place.state;
    return place.name + ", " + regionNameOf(place.country);
}

// Any outcome but ambiguous gets the "no place named" wording, so this is for searches that did
// not find a place.
std::string placeSearchProblem(const PlaceSearch& search) {
    std::string examples;
    for (const NamedPlace& place : search.examples) {
        examples += (examples.empty() ? "" : "; ") + placeLabel(place);
    }
    if (search.outcome == PlaceOutcome::ambiguous) {
        return search.asked + ": " + std::to_string(search.matchCount) + " places; e.g. " +
               examples + " \u2014 add the " +
               (search.allInUnitedStates ? "state" : "state or the country");
    }
    const std::string unknown = "no place named \"" + search.asked + "\"" +
                                (search.region.empty() ? "" : " in " + search.region);
    // When a region was asked for, the message already names it, and the mention of the table is
    // left out.
    if (examples.empty()) return unknown + (search.region.empty() ? " in the place table" : "");
    return unknown + "; did you mean " + examples + "?";
}

// Returns the first problem with its line number, or an empty string when there is none. Lines
// starting with '#' are skipped only before the first place; after that they are read as places.
std::string checkPlaceTable(std::string_view table) {
    std::size_t lineNumber = 0;
    std::string previousKey;
    std::int64_t previousPopulation = 0;
    bool started = false;
    for (std::string_view lines = table; !lines.empty(); lines = SortedLines::rest(lines)) {
        const std::string_view line = SortedLines::firstLine(lines);
        ++lineNumber;
        const std::string where = "line " + std::to_string(lineNumber) + ": ";
        if (line.starts_with('#') && !started) continue;
        started = true;
        const std::optional<NamedPlace> place = readPlaceLine(line);
        if (!place) return where + "it is not NAME, CC, ST, LATITUDE, LONGITUDE, POPULATION";
        std::string key = placeKey(place->name);
        // Keys must not fall, and within one key the population must not rise; equal populations
        // may stand in either order.
        if (key < previousKey || (key == previousKey && place->population > previousPopulation)) {
            return where + "\"" + place->name + "\" is out of order";
        }
        previousKey = std::move(key);
        previousPopulation = place->population;
    }
    return "";
}

// Enters every region under the keys of its code, its name and each alias. The entries point into
// kRegionNames itself, so regionsNamed() can tell a repeated region by its address.
PlaceDirectory::PlaceDirectory(std::string_view table) : lines_(table) {
    for (const RegionName& region : kRegionNames) {
        regionKeys_.emplace_back(placeKey(region.code), &region);
        regionKeys_.emplace_back(placeKey(region.name), &region);
        for (std::string_view aliases = region.aliases; !aliases.empty();) {
            regionKeys_.emplace_back(placeKey(nextTableField(aliases, '|')), &region);
        }
    }
}

std::vector<const RegionName*> PlaceDirectory::regionsNamed(std::string_view key) const {
    // A scan of a thousand short keys: cheaper, for the one or two a search asks, than sorting
    // them.
    std::vector<const RegionName*> regions;
    for (const auto& [regionKey, region] : regionKeys_) {
        // A region whose code, name or aliases fold to the same key has several equal entries, but
        // is listed once.
        if (regionKey == key &&
            std::find(regions.begin(), regions.end(), region) == regions.end()) {
            regions.push_back(region);
        }
    }
    return regions;
}

// Starts at the key's place in the sorted table and reads on until the key changes, so it gets all
// matches only if equal keys stand together.
std::vector<NamedPlace> PlaceDirectory::named(std::string_view key) const {
    std::vector<NamedPlace> places;
    // Compares keys and not the names as written, since the table is sorted by key.
    const auto keyOf = [](std::string_view line) { return placeKey(nameOfLine(line)); };
    const auto less = [](const std::string& a, std::string_view b) { return a < b; };
    for (std::string_view lines = lines_.from(key, keyOf, less); !lines.empty();
         lines = SortedLines::rest(lines)) {
        const std::string_view line = SortedLines::firstLine(lines);
        if (keyOf(line) != key) break;
        // A line that cannot be read is passed over without ending the run.
        if (std::optional<NamedPlace> place = readPlaceLine(line)) places.push_back(*place);
    }
    return places;
}

PlaceSearch PlaceDirectory::find(std::string_view query) const {
    // The ways to read the query, in order: all of it a name; the name before its last comma
    // and a region after it; the name and a region of its last one to three words.
    struct Reading {
        std::string asked;
        std::string key;
        std::vector<const RegionName*> regions;
        std::string region;
    };
    std::vector<Reading> readings;
    const std::string whole = placeKey(query);
    // This reading is always there, so the list is never empty when its last element is taken
    // below.
    readings.push_back({std::string(query), whole, {}});
    const auto comma = query.rfind(',');
    if (comma != std::string_view::npos) {
        std::vector<const RegionName*> regions = regionsNamed(placeKey(query.substr(comma + 1)));
        // Text after the comma that names no region adds no reading, and the query is then tried
        // only as a whole name.
        if (!regions.empty()) {
            readings.push_back({std::string(query.substr(0, comma)),
                                placeKey(query.substr(0, comma)), regions,
                                std::string(query.substr(comma + 1))});
        }
    } else {
        std::size_t split = whole.size();
        for (std::size_t words = 1; words <= kMostQualifierWords; ++words) {
            // Each turn moves the split one word to the left. "new york new york" is split before
            // the last "york" first, then before the last "new york", which leaves the name "new
            // york".
            split = whole.rfind(' ', split == 0 ? 0 : split - 1);
            if (split == std::string::npos) break;
            std::vector<const RegionName*> regions = regionsNamed(whole.substr(split + 1));
            if (!regions.empty()) {
                readings.push_back({whole.substr(0, split), whole.substr(0, split), regions,
                                    whole.substr(split + 1)});
            }
        }
    }
    for (Reading& reading : readings) {
        reading.asked = trimmed(reading.asked);
        reading.region = trimmed(reading.region);
    }

    // The first reading with a match decides, even if it is ambiguous, so a full name wins over a
    // shorter name with a region.
    for (const Reading& reading : readings) {
        std::vector<NamedPlace> matches;
        for (NamedPlace& place : named(reading.key)) {
            if (inRegions(place, reading.regions)) matches.push_back(std::move(place));
        }
        // The key is empty when the name is nothing but marks, or when nothing stands before the
        // comma.
        if (matches.empty() || reading.key.empty()) continue;
        // Puts the two largest first for the dominance test, and the largest ahead of the cut to a
        // few examples.
        std::stable_sort(matches.begin(), matches.end(), morePopulous);
        PlaceSearch search;
        search.asked = reading.asked;
        search.matchCount = matches.size();
        const bool dominant = matches.size() > 1 && matches[0].population >= kBigCityPopulation &&
                              matches[0].population >= kDominance * matches[1].population;
        if (matches.size() == 1 || dominant) {
            search.outcome = PlaceOutcome::found;
            search.place = matches[0];
            return search;
        }
        search.outcome = PlaceOutcome::ambiguous;
        // Judged over all matches, so it has to come before the list is cut.
        search.allInUnitedStates = std::all_of(
            matches.begin(), matches.end(), [](const NamedPlace& p) { return p.country == "US"; });
        // Cut by population first and only then sorted by label; the other way round would keep
        // the alphabetically first places instead of the largest.
        matches.resize(std::min(matches.size(), kExamples));
        std::sort(matches.begin(), matches.end(), [](const NamedPlace& a, const NamedPlace& b) {
            return placeLabel(a) < placeLabel(b);
        });
        search.examples = std::move(matches);
        return search;
    }
    // Nothing by that name: the nearest names by spelling, in the region when one was given.
    const Reading& named = readings.back();
    PlaceSearch search;
    search.asked = named.asked;
    search.region = named.region;
    search.examples = nearestBySpelling(named.key, named.regions);
    return search;
}

// Scans the whole table and gives at most kExamples places within the spelling limit, closest
// first and the larger first at equal distance.
std::vector<NamedPlace> PlaceDirectory::nearestBySpelling(
    std::string_view key, const std::vector<const RegionName*>& regions) const {
    const std::size_t limit = spellingLimit(key);
    struct Candidate {
        std::size_t distance;
        NamedPlace place;
    };
    std::vector<Candidate> candidates;
    std::string lastKey;
    // Starts beyond the limit, so a line whose key is empty, equal to the initial lastKey, is
    // passed over.
    std::size_t lastDistance = limit + 1;
    for (std::string_view lines = lines_.body(); !lines.empty(); lines = SortedLines::rest(lines)) {
        const std::string_view line = SortedLines::firstLine(lines);
        const std::string_view name = nameOfLine(line);
        // A name's key is never much shorter than its bytes: skip the hopeless ones unread.
        if (name.size() + limit + 1 < key.size() || name.size() > 2 * (key.size() + limit) + 4) {
            continue;
        }
        std::string lineKey = placeKey(name);
        // Places of one name stand together in the sorted table, so the distance is worked out
        // once for the whole run.
        if (lineKey != lastKey) {
            lastDistance = spellingDistance(key, lineKey, limit);
            lastKey = std::move(lineKey);
        }
        // The line is parsed in full only once its name is close enough.
        if (lastDistance > limit) continue;
        std::optional<NamedPlace> place = readPlaceLine(line);
        if (place && inRegions(*place, regions)) {
            candidates.push_back({lastDistance, std::move(*place)});
        }
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) {
                         if (a.distance != b.distance) return a.distance < b.distance;
                         return a.place.population > b.place.population;
                     });
    std::vector<NamedPlace> nearest;
    for (Candidate& candidate : candidates) {
        if (nearest.size() == kExamples) break;
        nearest.push_back(std::move(candidate.place));
    }
    return nearest;
}

std::optional<NamedPlace> PlaceDirectory::nearest(const Station& station, double withinKm) const {
    std::optional<NamedPlace> best;
    // Starts at the limit and shrinks with each closer place, so a place exactly `withinKm` away
    // still counts.
    double bestKm = withinKm;
    // The latitude difference alone sets a least distance, so places outside this band are dropped
    // before their longitude is read: 50 km reaches about 0.45° either way.
    const double latitudeReachDeg = withinKm / kKmPerDegreeLatitude;
    for (std::string_view lines = lines_.body(); !lines.empty(); lines = SortedLines::rest(lines)) {
        const std::string_view line = SortedLines::firstLine(lines);
        std::string_view rest = line;
        // Steps over the name, country and state to reach the latitude.
        for (int field = 0; field < 3; ++field) nextTableField(rest, '\t');
        const std::optional<double> latitude = readTableDegrees(nextTableField(rest, '\t'));
        if (!latitude || std::fabs(*latitude - station.latitudeDeg) > latitudeReachDeg) continue;
        const std::optional<double> longitude = readTableDegrees(nextTableField(rest, '\t'));
        if (!longitude) continue;
        const double km = greatCircleKm(station, {*latitude, *longitude});
        // At equal distances the later line replaces the earlier one.
        if (km <= bestKm) {
            bestKm = km;
            best = readPlaceLine(line);
        }
    }
    return best;
}

}  // namespace dishaim::pointing
