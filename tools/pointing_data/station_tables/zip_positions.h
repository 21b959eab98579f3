// Each ZIP code's position, from the two sources together. Where zipcodes and the Census agree
// within kAgreeKm, the Census position stands. Where they disagree, the one nearer to the
// gazetteer's place of the ZIP code's city and state stands; with no such place, the Census
// position. A ZIP code that only zipcodes has keeps zipcodes' position.
#pragma once

#include <string>
#include <vector>

#include "station_sources.h"

namespace dishaim::station_tables {

constexpr double kAgreeKm = 5.0;
// A committed position farther than this from both the other source and the gazetteer's place is
// listed in the report with why it stands.
constexpr double kConfirmedWithinKm = 25.0;

struct ZipPosition {
    const PostOffice* office = nullptr;
    pointing::Station station;
    std::string decision;  // when the rule decided or nothing confirms the position: why it stands
};

std::vector<ZipPosition> decideZipPositions(const StationSources& sources);

// The report: a header, then one tab-separated line for each ZIP code with a decision.
std::string zipPositionReport(const StationSources& sources,
                              const std::vector<ZipPosition>& positions);

}  // namespace dishaim::station_tables
