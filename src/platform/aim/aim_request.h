// The command line of `dishaim aim`: what to compute, read from the arguments after "aim".
// Pure: the ZIP code table and the clock are consulted later, by the command.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pointing/beam_width.h"
#include "pointing/calendar_date.h"
#include "pointing/installation_figures.h"
#include "pointing/station.h"

namespace dishaim {

enum class StationSource { coordinates, zip, place };

// An obstacle in the line of sight, at a horizontal distance, as given.
struct ObstacleDistance {
    double distanceM = 0;
    bool inFeet = false;  // given in feet: shown in feet too
};

struct AimRequest {
    StationSource stationSource = StationSource::coordinates;
    pointing::Station station;                   // --station
    std::string stationKey;                      // --zip's five-digit code or --place's name
    std::string stationText;                     // --zip's or --place's value as given
    double satelliteLongitudeDeg = 0;            // east positive
    std::optional<pointing::CalendarDate> date;  // none: today
    double offsetDeg = 0;                        // --offset: 0 for a prime-focus dish
    std::optional<double> dishDiameterM;         // --dish
    std::optional<pointing::Band> band;          // --band, or
    std::optional<double> frequencyGHz;          // --frequency
    std::vector<ObstacleDistance> obstacles;     // --obstacle, in the order given
    std::optional<std::string> timeZone;         // --tz; none: the machine's own
    pointing::Polarisation polarisation = pointing::Polarisation::linear;
    std::optional<std::string> placesFile;
    std::optional<std::string> csvFile;  // --csv: the sites are the rows of this file ("-": stdin)
    bool json = false;
    bool help = false;  // then nothing else need be given
    bool hasStation = false;
    bool hasSatellite = false;
};

struct AimRequestParse {
    std::optional<AimRequest> request;
    std::string error;  // one line naming the value and what would read
};

// The request of a command line. With --csv the station and the satellite may come from the rows
// instead, so they are not required.
AimRequestParse parseAimArguments(const std::vector<std::string_view>& arguments);

// What keeps a request for one site from being answered ("no station: ...", "--dish needs
// --band ..."), or nothing.
std::optional<std::string> requestProblem(const AimRequest& request);

enum class AimOptionKind { unknown, flag, value };

// Whether NAME ("zip", without the dashes) is an option of `dishaim aim`, and whether it takes a
// value: the CSV mode's columns are the options' names.
AimOptionKind aimOptionKind(std::string_view name);

// The dish the request describes, for the installer's figures.
pointing::Dish requestedDish(const AimRequest& request);

// The text of `dishaim aim --help`.
std::string aimHelpText();

}  // namespace dishaim
