/*
 * Merges the gazetteer's places and the post office names into one sorted, tab-separated table.
 * Gazetteer rows are first cut down to one for each key, country and state; post offices then fill
 * only the combinations still free. A last sort puts the rows in the table's order. The first sort
 * serves only the removal of duplicates, so the two orders differ on purpose.
 */
#include "world_places.h"

#include <algorithm>
#include <set>
#include <tuple>

#include "pointing/place_key.h"

namespace dishaim::station_tables {

namespace {

struct Row {
    std::string key;
    std::string name;
    std::string country;
    std::string state;
    pointing::Station station;
    std::int64_t population = 0;
};

// "Washington, D.C." as "Washington": the table gives the state beside the name.
std::string withoutItsState(const GazetteerPlace& place) {
    // Only the text after the last comma is compared, by key, so punctuation and case need not
    // match the state's code. A name whose last part is something else stays whole.
    const auto comma = place.name.rfind(',');
    if (place.state.empty() || comma == std::string::npos) return place.name;
    const bool statePart =
        pointing::placeKey(place.name.substr(comma + 1)) == pointing::placeKey(place.state);
    return statePart ? place.name.substr(0, comma) : place.name;
}

}  // namespace

std::string worldPlaceLines(const StationSources& sources,
                            const std::vector<ZipPosition>& zipPositions) {
    std::vector<Row> rows;
    for (const GazetteerPlace& place : sources.gazetteer) {
        const std::string name = withoutItsState(place);
        rows.push_back({pointing::placeKey(name), name, place.country, place.state, place.station,
                        place.population});
    }
    // Among the places of one key in one country and state, the most populous (the first in the
    // gazetteer's order among equals).
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        // Population is compared with a and b swapped, which puts the largest first. With 500 and
        // 9000 under one key, 9000 leads and std::unique below drops 500.
        return std::tie(a.key, a.country, a.state, b.population) <
               std::tie(b.key, b.country, b.state, a.population);
    });
    rows.erase(std::unique(rows.begin(), rows.end(),
                           [](const Row& a, const Row& b) {
                               return a.key == b.key && a.country == b.country &&
                                      a.state == b.state;
                           }),
               rows.end());
    // Holds each combination already in the table. It grows as post offices are added, so a second
    // office of the same city is turned away like one the gazetteer has.
    std::set<std::tuple<std::string, std::string, std::string>> known;
    for (const Row& row : rows) known.emplace(row.key, row.country, row.state);
    // The post offices in ZIP code order, so a name's first is its lowest-numbered ZIP code.
    for (const ZipPosition& position : zipPositions) {
        const PostOffice& office = *position.office;
        const bool territory = isZipTerritory(office.state);
        // A territory moves from the state field to the country field, as the gazetteer has it: an
        // office in "PR" becomes country "PR" with an empty state. Without this its city would not
        // match the gazetteer's row and would be listed twice.
        Row row{pointing::placeKey(office.city), office.city,      territory ? office.state : "US",
                territory ? "" : office.state,   position.station, 0};
        if (known.emplace(row.key, row.country, row.state).second) rows.push_back(std::move(row));
    }
    // No two rows share key, country and state by now, so the order is fully determined and a
    // stable sort is not needed. Post offices, with population 0, follow the populated places of
    // their key.
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        return std::tie(a.key, b.population, a.country, a.state, a.name) <
               std::tie(b.key, a.population, b.country, b.state, b.name);
    });
    std::string lines;
    for (const Row& row : rows) {
        lines += row.name + "\t" + row.country + "\t" + row.state + "\t" +
                 tableDegrees(row.station.latitudeDeg) + "\t" +
                 tableDegrees(row.station.longitudeDeg) + "\t" + std::to_string(row.population) +
                 "\n";
    }
    return lines;
}

}  // namespace dishaim::station_tables
