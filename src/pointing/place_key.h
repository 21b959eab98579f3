// A place name as it is compared: "St. Louis", "st louis" and "Saint-Louis" are one name, as are
// "São Paulo" and "sao paulo", "D.C." and "DC".
#pragma once

#include <string>
#include <string_view>

namespace dishaim::pointing {

// Lower case, letters with diacritics as their plain letters, apostrophes dropped, every other
// mark (".", ",", "-", "/", ...) a space, runs of single letters joined ("d c" is "dc"), the
// abbreviations "st", "ste", "ft" and "mt" as "saint", "sainte", "fort" and "mount", one space
// between words. Letters of other scripts stay as they are.
std::string placeKey(std::string_view name);

}  // namespace dishaim::pointing
