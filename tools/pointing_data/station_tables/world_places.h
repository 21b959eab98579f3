// The rows of the world's place table: the gazetteer's places, the most populous where a country
// (in the United States, a state) has several of one name key, and the post office names of the
// ZIP code table that the gazetteer lacks, at their lowest-numbered ZIP code with no population.
// Puerto Rico and the other territories with ZIP codes stand as the countries ISO 3166 makes them.
#pragma once

#include <string>
#include <vector>

#include "station_sources.h"
#include "zip_positions.h"

namespace dishaim::station_tables {

// The table's lines after its header, sorted as pointing/place_table.h says.
std::string worldPlaceLines(const StationSources& sources,
                            const std::vector<ZipPosition>& zipPositions);

}  // namespace dishaim::station_tables
