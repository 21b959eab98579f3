// The fields the station tables are written in, read without a locale or a floating-point
// parser, so a table gives the same positions everywhere.
#pragma once

#include <optional>
#include <string_view>

namespace dishaim::pointing {

// "-77.0369" and the like: a sign, up to three digits, and up to four decimals after a point.
std::optional<double> readTableDegrees(std::string_view text);

// The field up to `separator`; `rest` is left after it (empty after the last field).
std::string_view nextTableField(std::string_view& rest, char separator);

bool allDigits(std::string_view text);

}  // namespace dishaim::pointing
