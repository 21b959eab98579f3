// Holds every committed ZIP code position against the sources it came from: it must lie within
// 25 km of both zipcodes' and the Census position (so the one it was not taken from confirms it),
// or within 25 km of the gazetteer's place of its city and state, or be listed in the generator's
// report with why it stands. Fails with one line for each position that is none of these.
// With --must-catch-shift KM every position is first moved KM north and the report is set aside,
// and the check passes only when then at least 95% of the positions are caught (the others land
// where a source or a gazetteer place of the same name confirms them): it shows that positions
// that far off do not slip through.
//
// Usage: zip_position_check ZIP_TABLE SOURCES_DIR REPORT [--must-catch-shift KM]
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "pointing/great_circle.h"
#include "pointing/zip_table.h"
#include "tools/pointing_data/station_tables/station_sources.h"

namespace {

using namespace dishaim;
constexpr double kConfirmedWithinKm = 25.0;
constexpr std::size_t kMustCatchPercent = 95;

std::string fileText(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The report's ZIP codes whose line gives a reason.
std::set<std::string> listedZips(const std::string& report) {
    std::set<std::string> listed;
    std::istringstream lines(report);
    std::string line;
    std::getline(lines, line);  // the header
    while (std::getline(lines, line)) {
        const auto reason = line.rfind('\t');
        if (reason != std::string::npos && reason + 1 < line.size())
            listed.insert(line.substr(0, 5));
    }
    return listed;
}

}  // namespace

int main(int argc, char** argv) {
    const bool mustCatch = argc == 6 && std::string(argv[4]) == "--must-catch-shift";
    if (argc != 4 && !mustCatch) {
        std::cerr << "usage: zip_position_check ZIP_TABLE SOURCES_DIR REPORT "
                     "[--must-catch-shift KM]\n";
        return 2;
    }
    const double shiftDeg = mustCatch ? std::atof(argv[5]) / 111.2 : 0.0;
    const std::string table = fileText(argv[1]);
    const station_tables::StationSources sources = station_tables::readStationSources(argv[2]);
    const auto usPlaces = station_tables::usPlacesByKey(sources);
    const std::set<std::string> listed = listedZips(fileText(argv[3]));

    std::size_t checked = 0;
    std::size_t unconfirmed = 0;
    for (const station_tables::PostOffice& office : sources.postOffices) {
        const std::optional<pointing::ZipPlace> place = pointing::findZip(table, office.zip);
        if (!place) {
            std::cout << "FAIL: " << office.zip << " is not in the table\n";
            ++unconfirmed;
            continue;
        }
        ++checked;
        pointing::Station position = place->station;
        position.latitudeDeg += shiftDeg;
        const auto census = sources.census.find(office.zip);
        const bool bothSources =
            census != sources.census.end() &&
            pointing::greatCircleKm(position, office.station) <= kConfirmedWithinKm &&
            pointing::greatCircleKm(position, census->second) <= kConfirmedWithinKm;
        const station_tables::GazetteerPlace* gazetteer =
            station_tables::gazetteerPlaceOf(usPlaces, office, position);
        const bool byGazetteer =
            gazetteer != nullptr &&
            pointing::greatCircleKm(position, gazetteer->station) <= kConfirmedWithinKm;
        if (bothSources || byGazetteer || (listed.count(office.zip) != 0 && !mustCatch)) continue;
        ++unconfirmed;
        if (!mustCatch) {
            std::cout << "FAIL: " << office.zip << " " << place->name << " at "
                      << place->station.latitudeDeg << "," << place->station.longitudeDeg
                      << " is more than 25 km from a source that confirms it, and not in the "
                         "report\n";
        }
    }
    if (mustCatch) {
        const std::size_t caught = unconfirmed;
        std::cout << caught << " of " << checked << " positions moved " << argv[5]
                  << " km north are caught\n";
        return caught * 100 >= checked * kMustCatchPercent ? 0 : 1;
    }
    std::cout << checked << " ZIP code positions checked, " << listed.size()
              << " listed in the report, " << unconfirmed << " unconfirmed and unlisted\n";
    return unconfirmed == 0 ? 0 : 1;
}
