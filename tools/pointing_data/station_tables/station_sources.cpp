/*
 * Loads the three source files into one StationSources and finds gazetteer places by city and
 * state for the code that decides positions. The index made by usPlacesByKey holds pointers into
 * the gazetteer vector, and gazetteerPlaceOf hands those same pointers on. The StationSources must
 * therefore outlive both, with its gazetteer left unchanged. Bad input ends the reading with an
 * exception; no line is skipped.
 */
#include "station_sources.h"

#include <fstream>
#include <stdexcept>
#include <string_view>

#include "pointing/great_circle.h"
#include "pointing/place_key.h"
#include "pointing/shown_values.h"
#include "pointing/table_fields.h"

namespace dishaim::station_tables {

namespace {

// Each line of a TSV file as its fields; at least `fields` of them.
template <typename Use>
void readTsv(const std::string& path, std::size_t fields, Use use) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error(path + " cannot be read");
    std::string line;
    std::size_t lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        std::vector<std::string> cells;
        std::string_view rest = line;
        while (!rest.empty()) cells.emplace_back(pointing::nextTableField(rest, '\t'));
        // An empty line yields no cells and so fails here as well. Cells beyond the required
        // number are passed on.
        if (cells.size() < fields) {
            throw std::runtime_error(path + ":" + std::to_string(lineNumber) + " has " +
                                     std::to_string(cells.size()) + " fields");
        }
        use(cells);
    }
}

// std::stod stops at the first character it cannot use, so the length check is what rejects a text
// such as "12abc", where only 2 of 5 characters are read.
double number(const std::string& text) {
    std::size_t used = 0;
    const double value = std::stod(text, &used);
    if (used != text.size()) throw std::runtime_error("not a number: " + text);
    return value;
}

}  // namespace

bool isZipTerritory(const std::string& code) {
    return code == "PR" || code == "VI" || code == "GU" || code == "AS" || code == "MP";
}

std::string tableDegrees(double value) {
    return pointing::decimalText(value, 4);
}

StationSources readStationSources(const std::string& directory) {
    StationSources sources;
    readTsv(directory + "/post_offices.tsv", 5, [&](const std::vector<std::string>& cells) {
        // Rows keep the file's order. Nothing sorts them later, and worldPlaceLines relies on ZIP
        // code order to choose a name's first office.
        sources.postOffices.push_back(
            {cells[0], {number(cells[1]), number(cells[2])}, cells[3], cells[4]});
    });
    readTsv(directory + "/census_zips.tsv", 3, [&](const std::vector<std::string>& cells) {
        // A ZIP code that occurs twice keeps its last position.
        sources.census[cells[0]] = {number(cells[1]), number(cells[2])};
    });
    readTsv(directory + "/gazetteer.tsv", 6, [&](const std::vector<std::string>& cells) {
        sources.gazetteer.push_back({cells[0],
                                     cells[1],
                                     cells[2],
                                     {number(cells[3]), number(cells[4])},
                                     static_cast<std::int64_t>(number(cells[5]))});
    });
    return sources;
}

std::multimap<std::string, const GazetteerPlace*> usPlacesByKey(const StationSources& sources) {
    // A multimap, because one state can have several places of the same name key; they stay in
    // gazetteer order.
    std::multimap<std::string, const GazetteerPlace*> places;
    for (const GazetteerPlace& place : sources.gazetteer) {
        // The territories' ZIP codes carry them as states; the gazetteer, as countries.
        const std::string& state = place.country == "US" ? place.state : place.country;
        if (place.country == "US" || isZipTerritory(place.country)) {
            places.emplace(pointing::placeKey(place.name) + "|" + state, &place);
        }
    }
    return places;
}

const GazetteerPlace* gazetteerPlaceOf(
    const std::multimap<std::string, const GazetteerPlace*>& usPlaces, const PostOffice& office,
    const pointing::Station& near) {
    // The key has to be built just as in usPlacesByKey. Only the office's city and state enter it,
    // so whether a place is found does not depend on `near`; `near` only chooses among places of
    // the same key.
    const auto [first, last] =
        usPlaces.equal_range(pointing::placeKey(office.city) + "|" + office.state);
    const GazetteerPlace* nearest = nullptr;
    for (auto it = first; it != last; ++it) {
        // The strict comparison keeps the earlier place when two are equally far.
        if (nearest == nullptr || pointing::greatCircleKm(it->second->station, near) <
                                      pointing::greatCircleKm(nearest->station, near)) {
            nearest = it->second;
        }
    }
    return nearest;
}

}  // namespace dishaim::station_tables
