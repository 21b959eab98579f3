// The table of US ZIP codes (assets/us_zip_places.txt, made by tools/pointing_data/regenerate.sh):
// lines "ZIP LATITUDE LONGITUDE City, ST" (five digits; degrees north and east with up to four
// decimals; the place name to the end of the line) in ZIP code order, after header lines starting
// with "#". A lookup searches the text where it lies (sorted_lines.h); the page fetches the same
// file, so nothing here reads it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "pointing/station.h"

namespace dishaim::pointing {

struct ZipPlace {
    std::string zip;  // five digits
    Station station;
    std::string name;  // "City, ST"
};

// The five-digit ZIP code of "20001" or of a ZIP+4 code "20001-1234" (spaces around it allowed),
// or nothing when the text is neither.
std::optional<std::string> zipCodeOf(std::string_view text);

// The ZIP code's line of the table, or nothing (also when its line does not read).
std::optional<ZipPlace> findZip(std::string_view table, std::string_view zip);

// Every line of a table checked: "" when all read and stand in ZIP code order, else "line N: what
// is wrong". For a table that did not come from the generator, before it is searched.
std::string checkZipTable(std::string_view table);

}  // namespace dishaim::pointing
