// The command line of `dishaim aim`: what to compute, read from the arguments after "aim".
// Pure: the ZIP code table and the clock are consulted later, by the command.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pointing/calendar_date.h"
#include "pointing/station.h"

namespace dishaim {

enum class StationSource { coordinates, zip, place };

struct AimRequest {
    StationSource stationSource = StationSource::coordinates;
    pointing::Station station;                   // --station
    std::string stationKey;                      // --zip's code or --place's name
    double satelliteLongitudeDeg = 0;            // east positive
    std::optional<pointing::CalendarDate> date;  // none: today
    std::optional<std::string> placesFile;
    bool json = false;
    bool help = false;  // then nothing else need be given
};

struct AimRequestParse {
    std::optional<AimRequest> request;
    std::string error;  // one line naming the value and what would read
};

AimRequestParse parseAimArguments(const std::vector<std::string_view>& arguments);

// The text of `dishaim aim --help`.
std::string aimHelpText();

}  // namespace dishaim
