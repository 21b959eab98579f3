/*
 * Settles one position for each post office ZIP code and explains the contested ones.
 * decideZipPositions compares the two sources with each other, then with the gazetteer, and
 * records its reason as text. An empty decision means there is nothing to explain, and
 * zipPositionReport leaves such ZIP codes out. Each ZipPosition points into sources.postOffices,
 * so the sources must stay in place while the positions are in use.
 */
#include "zip_positions.h"

#include <cstdio>
#include <optional>

#include "pointing/great_circle.h"

namespace dishaim::station_tables {

namespace {

std::string kmText(double km) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f km", km);
    return text;
}

std::string positionText(const pointing::Station& station) {
    char text[48];
    std::snprintf(text, sizeof text, "%.4f,%.4f", station.latitudeDeg, station.longitudeDeg);
    return text;
}

std::string label(const PostOffice& office) {
    return office.city + ", " + office.state;
}

}  // namespace

// Gives one result for each post office, in the same order. Every branch pushes its position
// exactly once, and a ZIP code found only in the Census data gets none.
std::vector<ZipPosition> decideZipPositions(const StationSources& sources) {
    const auto usPlaces = usPlacesByKey(sources);
    std::vector<ZipPosition> positions;
    for (const PostOffice& office : sources.postOffices) {
        ZipPosition position{&office, office.station, ""};
        const auto census = sources.census.find(office.zip);
        // The namesake nearest to zipcodes' position; the Census position gets its own lookup
        // below, which may find a different place of the same name.
        const GazetteerPlace* place = gazetteerPlaceOf(usPlaces, office, office.station);
        if (census == sources.census.end()) {
            // A distance of exactly 25 km still counts as confirmed, and the decision then stays
            // empty.
            const bool confirmed =
                place != nullptr &&
                pointing::greatCircleKm(office.station, place->station) <= kConfirmedWithinKm;
            if (!confirmed) {
                position.decision =
                    "only zipcodes has a position, and no gazetteer place of its name lies "
                    "within " +
                    kmText(kConfirmedWithinKm) + ": zipcodes' position stands";
            }
            positions.push_back(position);
            continue;
        }
        const pointing::Station censusStation = census->second;
        const double apartKm = pointing::greatCircleKm(office.station, censusStation);
        // Set before the checks below, so that the two early exits keep the Census position.
        position.station = censusStation;
        if (apartKm <= kAgreeKm) {
            positions.push_back(position);
            continue;
        }
        const GazetteerPlace* nearCensus = gazetteerPlaceOf(usPlaces, office, censusStation);
        // This check covers nearCensus too: both lookups use the same city and state, so either
        // both find a place or neither does. It must come before the distances, which dereference
        // both pointers.
        if (place == nullptr) {
            position.decision = "the sources are " + kmText(apartKm) +
                                " apart and the gazetteer has no place of its name: the Census "
                                "position stands";
            positions.push_back(position);
            continue;
        }
        const double zipcodesKm = pointing::greatCircleKm(office.station, place->station);
        const double censusKm = pointing::greatCircleKm(censusStation, nearCensus->station);
        // Equal distances go to the Census.
        const bool censusNearer = censusKm <= zipcodesKm;
        position.station = censusNearer ? censusStation : office.station;
        const double keptKm = censusNearer ? censusKm : zipcodesKm;
        // With sources 30 km apart, the Census 4 km from its place and zipcodes 28 km, this reads
        // "the sources are 30.0 km apart: the Census position stands, 4.0 km from the gazetteer's"
        // city and state, then "(the other 28.0 km)".
        position.decision = "the sources are " + kmText(apartKm) +
                            " apart: " + (censusNearer ? "the Census" : "zipcodes'") +
                            " position stands, " + kmText(keptKm) + " from the gazetteer's " +
                            label(office) + " (the " + (censusNearer ? "other " : "Census ") +
                            kmText(censusNearer ? zipcodesKm : censusKm) + ")";
        // keptKm is the smaller distance, so beyond the limit neither source lies near a place of
        // that name.
        if (keptKm > kConfirmedWithinKm) {
            position.decision += "; no source confirms it within " + kmText(kConfirmedWithinKm);
        }
        positions.push_back(position);
    }
    return positions;
}

std::string zipPositionReport(const StationSources& sources,
                              const std::vector<ZipPosition>& positions) {
    const auto usPlaces = usPlacesByKey(sources);
    std::string report =
        "zip\tplace\tposition\tzipcodes\tcensus\tgazetteer\twhy the position stands\n";
    for (const ZipPosition& position : positions) {
        if (position.decision.empty()) continue;
        const PostOffice& office = *position.office;
        const auto census = sources.census.find(office.zip);
        // Looked up from the position that stands, so where the gazetteer decided, the column
        // shows the place that the kept distance was measured to.
        const GazetteerPlace* place = gazetteerPlaceOf(usPlaces, office, position.station);
        // A dash fills the column of a missing Census position or gazetteer place, so each line
        // keeps the header's seven columns.
        report += office.zip + "\t" + label(office) + "\t" + positionText(position.station) + "\t" +
                  positionText(office.station) + "\t" +
                  (census == sources.census.end() ? "-" : positionText(census->second)) + "\t" +
                  (place == nullptr ? "-" : positionText(place->station)) + "\t" +
                  position.decision + "\n";
    }
    return report;
}

}  // namespace dishaim::station_tables
