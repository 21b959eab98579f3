/*
 * Lists where a table file may lie and uses that list to open the place table and label stations
 * with the nearest place.
 */
#include "platform/figures/station_tables.h"

#include "platform/command_line/command_line.h"
#include "platform/files/mapped_file.h"
#include "pointing/place_table.h"

namespace dishaim {

std::vector<std::string> stationTablePaths(std::string_view fileName,
                                           const std::optional<std::string>& given,
                                           const std::string& executablePath) {
    // A path given by the user has no fallback: the usual places are not tried after it.
    if (given) return {*given};
    const std::string beside = directoryOfExecutable(executablePath);
    const std::string name(fileName);
    // With the executable in /usr/bin the second path is /usr/bin/../share/dishaim/ and the name.
    return {beside + "/" + name, beside + "/../share/dishaim/" + name};
}

std::vector<std::optional<std::string>> placesNear(const std::vector<pointing::Station>& stations,
                                                   const std::string& executablePath) {
    std::vector<std::optional<std::string>> labels(stations.size());
    const MappedFileOpen open =
        openMappedFile(stationTablePaths(kPlaceTableFile, std::nullopt, executablePath),
                       "the place table", kMostPlaceTableBytes);
    if (!open.file) return labels;
    // The directory is built on the mapped text, which `open` keeps mapped until the lookups are
    // done.
    const pointing::PlaceDirectory places(open.file->text());
    for (std::size_t i = 0; i < stations.size(); ++i) {
        if (const auto place = places.nearest(stations[i], kNearPlaceKm)) {
            labels[i] = pointing::placeLabel(*place);
        }
    }
    return labels;
}

}  // namespace dishaim
