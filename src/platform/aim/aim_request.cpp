#include "platform/aim/aim_request.h"

#include <set>

#include "platform/aim/coordinate_text.h"
#include "platform/command_line/shown_input.h"

namespace dishaim {

namespace {

constexpr std::string_view kZipDigits = "0123456789";

std::string quoted(std::string_view value) {
    return "\"" + shownInput(value) + "\"";
}

std::string badValue(std::string_view option, std::string_view value, std::string_view problem,
                     std::string_view wanted) {
    return std::string(option) + " " + quoted(value) + " " + std::string(problem) + "; " +
           std::string(wanted);
}

constexpr std::string_view kStationWanted =
    "give LAT,LON in degrees, north and east positive, e.g. 38.9072,-77.0369 or "
    "38.9072N,77.0369W";
constexpr std::string_view kSatelliteWanted =
    "give degrees with E or W, e.g. 113W, 113 W, 61.5W or 9E, or degrees east, e.g. -113";
constexpr std::string_view kDateWanted = "give YYYY-MM-DD, e.g. 2026-05-01";

// The example shown when an option is given without its value.
std::string_view exampleValue(std::string_view option) {
    if (option == "--station") return "38.9072,-77.0369";
    if (option == "--zip") return "20001";
    if (option == "--place") return "\"Washington, DC\"";
    if (option == "--satellite") return "113W";
    if (option == "--date") return "2026-05-01";
    return "FILE";
}

// The options that are given alone.
bool isFlag(std::string_view option) {
    return option == "--help" || option == "--json";
}

bool takesValue(std::string_view option) {
    for (std::string_view known :
         {"--station", "--zip", "--place", "--satellite", "--date", "--places"}) {
        if (option == known) return true;
    }
    return false;
}

}  // namespace

AimRequestParse parseAimArguments(const std::vector<std::string_view>& arguments) {
    AimRequest request;
    bool haveStation = false;
    bool haveSatellite = false;
    std::set<std::string_view> given;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string_view option = arguments[i];
        std::optional<std::string_view> value;
        if (const auto equals = option.find('=');
            option.starts_with("--") && equals != option.npos) {
            value = option.substr(equals + 1);
            option = option.substr(0, equals);
        }
        if (option == "-h") option = "--help";
        const bool namesStation = option == "--station" || option == "--zip" || option == "--place";
        // A second station has a message of its own, below.
        const bool known = takesValue(option) || isFlag(option);
        if (known && !namesStation && !given.insert(option).second) {
            return {{}, std::string(option) + " is given twice; give it once"};
        }
        if (isFlag(option)) {
            if (value) {
                return {{},
                        std::string(option) + " takes no value: give " + std::string(option) +
                            " alone"};
            }
            (option == "--help" ? request.help : request.json) = true;
            continue;
        }
        if (!takesValue(option)) {
            return {{},
                    "unknown option " + quoted(arguments[i]) +
                        "; the options are --station, --zip, --place, --satellite, --date, "
                        "--places, --json and --help"};
        }
        if (!value) {
            if (i + 1 >= arguments.size()) {
                return {{},
                        std::string(option) + " needs a value, e.g. " + std::string(option) + " " +
                            std::string(exampleValue(option))};
            }
            value = arguments[++i];
        }

        if (namesStation && haveStation) {
            return {{},
                    badValue(option, *value, "gives a second station",
                             "give only one of --station, --zip and --place")};
        }
        if (option == "--station") {
            const TextReading<pointing::Station> station = readStation(*value);
            if (!station.value)
                return {{}, badValue(option, *value, station.problem, kStationWanted)};
            request.stationSource = StationSource::coordinates;
            request.station = *station.value;
        } else if (option == "--zip") {
            if (value->size() != 5 || value->find_first_not_of(kZipDigits) != value->npos) {
                return {{},
                        badValue(option, *value, "is not a five-digit ZIP code",
                                 "give one such as 20001")};
            }
            request.stationSource = StationSource::zip;
            request.stationKey = std::string(*value);
        } else if (option == "--place") {
            request.stationSource = StationSource::place;
            request.stationKey = std::string(*value);
        } else if (option == "--satellite") {
            const TextReading<double> longitude = readSatelliteLongitude(*value);
            if (!longitude.value) {
                return {{}, badValue(option, *value, longitude.problem, kSatelliteWanted)};
            }
            request.satelliteLongitudeDeg = *longitude.value;
            haveSatellite = true;
        } else if (option == "--date") {
            const TextReading<pointing::CalendarDate> date = readDate(*value);
            if (!date.value) return {{}, badValue(option, *value, date.problem, kDateWanted)};
            request.date = *date.value;
        } else {
            request.placesFile = std::string(*value);
        }
        haveStation = haveStation || namesStation;
    }
    if (request.help) return {request, ""};
    if (!haveStation) {
        return {{}, "no station: give --station LAT,LON, --zip ZIP or --place \"City, ST\""};
    }
    if (!haveSatellite) return {{}, "no satellite: give --satellite LONGITUDE, e.g. 113W"};
    return {request, ""};
}

std::string aimHelpText() {
    return "usage: dishaim aim (--station LAT,LON | --zip ZIP | --place \"City, ST\")\n"
           "                   --satellite LONGITUDE [--date YYYY-MM-DD] [--json] [--places FILE]\n"
           "Today's figures for aiming a dish at a geostationary satellite: the true and the\n"
           "compass (magnetic) azimuth, the elevation with and without refraction, the LNB skew,\n"
           "the slant range and the signal delay, on the WGS84 ellipsoid with the World Magnetic\n"
           "Model 2025; and what the 1986 program shows for the same station and satellite.\n"
           "\n"
           "  --station LAT,LON    degrees, north and east positive: 38.9072,-77.0369, or with\n"
           "                       letters: 38.9072N,77.0369W\n"
           "  --zip ZIP            a US ZIP code: 20001\n"
           "  --place \"City, ST\"   a US place, in any case: \"Washington, DC\" (a place with\n"
           "                       several ZIP codes stands at its lowest-numbered one)\n"
           "  --satellite LON      113W, 113 W, 61.5W, 9E, or degrees east: -113\n"
           "  --date YYYY-MM-DD    the day for the magnetic declination (default: today, UTC)\n"
           "  --json               one JSON object instead of the table\n"
           "  --places FILE        the ZIP code table (default: us_zip_places.txt beside the\n"
           "                       program, else in share/dishaim/ of its installed tree)\n"
           "  --help               this text\n"
           "The LNB skew is positive clockwise as seen from behind the dish; the declination is\n"
           "positive east, and the compass azimuth is the true azimuth minus the declination.\n"
           "exit status: 0 the figures, 2 bad input (one line on standard error)\n";
}

}  // namespace dishaim
