#include "platform/aim/aim_command.h"

#include <cmath>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "location/map_navigation.h"
#include "platform/aim/aim_report.h"
#include "platform/aim/aim_request.h"
#include "platform/aim/local_time.h"
#include "platform/aim/place_file.h"
#include "platform/command_line/command_line.h"
#include "platform/figures/model_1986.h"
#include "platform/figures/today.h"
#include "platform/files/standard_streams.h"
#include "platform/run/exit_status.h"
#include "pointing/installation_figures.h"
#include "pointing/place_table.h"
#include "satellite/satellite_entry.h"

namespace dishaim {

namespace {

int badInput(const std::string& line) {
    std::cerr << "dishaim aim: " << line << "\n";
    return exitStatus(hostEnded(RunEnd::badCommandLine));
}

// The answer on standard output, or why it could not be written.
int printed(const std::string& text) {
    if (const auto problem = writeStandardOutput(text)) {
        std::cerr << "dishaim aim: " << *problem << "\n";
        return exitStatus(withWriteFailed(programEnded(EndKind::orderly)));
    }
    return exitStatus(programEnded(EndKind::orderly));
}

// The station of a ZIP code or a place, from the table; an error line when it is not there.
std::optional<std::string> lookUpStation(const AimRequest& request, const std::string& executable,
                                         AimResult& result) {
    const PlaceFileRead read = readPlaceTable(placeTablePaths(request.placesFile, executable));
    if (!read.table) return read.error;
    const bool byZip = request.stationSource == StationSource::zip;
    const pointing::Place* place = byZip ? pointing::findZip(*read.table, request.stationKey)
                                         : pointing::findPlace(*read.table, request.stationKey);
    if (place == nullptr) {
        if (byZip) {
            return "--zip \"" + request.stationKey + "\" is not in the ZIP code table " +
                   read.path + "; give a US ZIP code such as 20001";
        }
        return "--place \"" + request.stationKey + "\" is not in the place table " + read.path +
               "; give \"City, ST\" as the post office names it, e.g. \"Washington, DC\"";
    }
    result.station = {place->latitudeDeg, place->longitudeDeg};
    result.stationName = place->name + " " + place->zip;
    return std::nullopt;
}

// The 1986 program's own figures for the station and satellite, with what keeps it from them.
void add1986Figures(AimResult& result) {
    const double latitude = result.station.latitudeDeg;
    const double degreesWest = -result.station.longitudeDeg;
    const MapReach map = mapReach();
    if (!map.contains(latitude, degreesWest)) {
        result.warnings.push_back("the station is outside the 1986 program's map (" +
                                  shortest(map.southDeg) + " to " + shortest(map.northDeg) +
                                  "\u00b0 N, " + shortest(map.eastDegWest) + " to " +
                                  shortest(map.westDegWest) +
                                  "\u00b0 W): the program could not place it, and its figures "
                                  "are only what its formulas give");
    }
    // The longitude as the program would read it typed: a single.
    const auto satellite = static_cast<float>(std::fabs(result.satelliteLongitudeDeg));
    if (longitudeIsUnknown(satellite)) {
        result.warnings.push_back("the 1986 program takes a satellite longitude below " +
                                  shortest(kLowestKnownLongitude) +
                                  "\u00b0 as unknown and shows its guide instead: its figures "
                                  "are only what its formulas give");
    }
    const Model1986 model =
        model1986LookAngles(static_cast<float>(latitude), static_cast<float>(degreesWest),
                            satellite, result.satelliteLongitudeDeg < 0 ? "W" : "E");
    result.model1986 = model.angles;
    if (!model.angles) {
        result.warnings.push_back("the 1986 computation stops with \"" + model.error +
                                  "\" for this station and satellite: it shows no figures");
    }
}

}  // namespace

int runAimCommand(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + 2, argv + argc);
    const AimRequestParse parse = parseAimArguments(arguments);
    if (!parse.request) return badInput(parse.error);
    const AimRequest& request = *parse.request;
    if (request.help) {
        return printed(aimHelpText());
    }

    AimResult result;
    result.station = request.station;
    if (request.stationSource != StationSource::coordinates) {
        if (const auto error = lookUpStation(request, argv[0], result)) return badInput(*error);
    }
    if (request.timeZone) {
        if (const auto problem = LocalZone::problemWith(*request.timeZone)) {
            return badInput(*problem);
        }
    }
    result.satelliteLongitudeDeg = request.satelliteLongitudeDeg;
    result.date = request.date.value_or(todayUtc());
    result.figures =
        pointing::pointingFigures(result.station, result.satelliteLongitudeDeg, result.date);
    const LocalZone zone = LocalZone::select(request.timeZone);
    result.dish = requestedDish(request);
    result.obstacles = request.obstacles;
    result.installation =
        pointing::installationFigures(result.station, result.satelliteLongitudeDeg, result.figures,
                                      result.date, zone.day(result.date), result.dish);
    result.timeZone = zone.nameAt(pointing::startOfDayUtc(result.date));
    result.localClock = [zone](pointing::UtcSeconds instant) { return zone.at(instant); };
    for (const pointing::PointingWarning warning : result.installation.warnings) {
        result.warnings.emplace_back(pointing::warningText(warning));
    }
    add1986Figures(result);

    return printed(request.json ? aimJson(result) : aimTable(result));
}

}  // namespace dishaim
