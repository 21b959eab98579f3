// The table of US ZIP codes and places (assets/us_zip_places.txt, made by
// tools/pointing_data/regenerate.sh): a parser of its text and lookups by ZIP code and by place.
//
// The text: lines "ZIP LATITUDE LONGITUDE City, ST" (five digits; degrees north and east with
// up to four decimals; the place name to the end of the line), in any order; lines starting with
// "#" and empty lines are comments. The web page fetches the same file, so nothing here reads it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dishaim::pointing {

struct Place {
    std::string zip;  // five digits
    double latitudeDeg = 0;
    double longitudeDeg = 0;
    std::string name;  // "City, ST"
};

struct PlaceTable {
    std::vector<Place> places;  // sorted by ZIP code
};

struct PlaceTableParse {
    std::optional<PlaceTable> table;
    std::string error;  // "line N: what is wrong", when the text does not read
};

PlaceTableParse parsePlaceTable(std::string_view text);

// The place of a five-digit ZIP code, or nothing.
const Place* findZip(const PlaceTable& table, std::string_view zip);

// The place named "City, ST", in any case and with any spacing around the comma, or nothing.
// A place with several ZIP codes is represented by its lowest-numbered one.
const Place* findPlace(const PlaceTable& table, std::string_view name);

}  // namespace dishaim::pointing
