// The table of the world's places (assets/world_places.txt, made by
// tools/pointing_data/regenerate.sh): lines "NAME<TAB>CC<TAB>ST<TAB>LATITUDE<TAB>LONGITUDE<TAB>
// POPULATION" (the country's ISO code, the state's postal code in the United States and else
// nothing, degrees north and east with up to four decimals), in the order of their names' keys
// (place_key.h), the most populous first among equal keys, after header lines starting with "#".
// A lookup searches the text where it lies (sorted_lines.h); the page fetches the same file, so
// nothing here reads it.
//
// A place is asked for as people write it: "Denver", "Denver, CO", "Denver, Colorado", "denver
// co", "Lisbon, PT", "São Paulo, Brazil", the state or the country by its name or code after the
// name, with or without a comma.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pointing/region_names.h"
#include "pointing/sorted_lines.h"
#include "pointing/station.h"

namespace dishaim::pointing {

struct NamedPlace {
    std::string name;     // "Springfield", "São Paulo"
    std::string country;  // "US", "BR"
    std::string state;    // "IL" in the United States, else empty
    Station station;
    std::int64_t population = 0;
};

// "Springfield, IL" in the United States, "São Paulo, Brazil" elsewhere.
std::string placeLabel(const NamedPlace& place);

enum class PlaceOutcome { found, ambiguous, unknown };

struct PlaceSearch {
    PlaceOutcome outcome = PlaceOutcome::unknown;
    std::string asked;   // the name as it was asked for, without its state or country
    std::string region;  // the state or country as it was asked for, if one was
    NamedPlace place;    // found
    std::size_t matchCount = 0;
    // ambiguous: the most populous matches; unknown: the nearest names by spelling
    std::vector<NamedPlace> examples;
    bool allInUnitedStates = false;  // ambiguous: every match is, so the state tells them apart
};

// One line that says why a search found no single place and what to type:
// "Springfield: 34 places; e.g. Springfield, IL; Springfield, MA; Springfield, MO — add the
// state", "no place named "Sprngfield"; did you mean Springfield, IL?".
std::string placeSearchProblem(const PlaceSearch& search);

// Every line of a table checked: "" when all read and stand in the order of their keys, else
// "line N: what is wrong".
std::string checkPlaceTable(std::string_view table);

class PlaceDirectory {
  public:
    // The table's text, which must outlive the directory.
    explicit PlaceDirectory(std::string_view table);

    // A name, with its state or country or not. Found when one place matches, or when the most
    // populous match is a city of 100,000 or more people with ten times as many as any other
    // ("Paris" is the one in France); else ambiguous with its matches, or unknown with the
    // nearest names by spelling.
    PlaceSearch find(std::string_view query) const;

    // The place nearest to the station within `withinKm`, or nothing.
    std::optional<NamedPlace> nearest(const Station& station, double withinKm) const;

  private:
    std::vector<NamedPlace> named(std::string_view key) const;
    std::vector<NamedPlace> nearestBySpelling(std::string_view key,
                                              const std::vector<const RegionName*>& regions) const;
    std::vector<const RegionName*> regionsNamed(std::string_view key) const;

    SortedLines lines_;
    std::vector<std::pair<std::string, const RegionName*>> regionKeys_;  // each name and code
};

}  // namespace dishaim::pointing
