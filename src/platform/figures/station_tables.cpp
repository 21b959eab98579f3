#include "platform/figures/station_tables.h"

#include "platform/command_line/command_line.h"
#include "platform/files/mapped_file.h"
#include "pointing/place_table.h"

namespace dishaim {

std::vector<std::string> stationTablePaths(std::string_view fileName,
                                           const std::optional<std::string>& given,
                                           const std::string& executablePath) {
    if (given) return {*given};
    const std::string beside = directoryOfExecutable(executablePath);
    const std::string name(fileName);
    return {beside + "/" + name, beside + "/../share/dishaim/" + name};
}

std::optional<std::string> placeNear(const pointing::Station& station,
                                     const std::string& executablePath) {
    const MappedFileOpen open =
        openMappedFile(stationTablePaths(kPlaceTableFile, std::nullopt, executablePath),
                       "the place table", kMostPlaceTableBytes);
    if (!open.file) return std::nullopt;
    const std::optional<pointing::NamedPlace> place =
        pointing::PlaceDirectory(open.file->text()).nearest(station, kNearPlaceKm);
    if (!place) return std::nullopt;
    return pointing::placeLabel(*place);
}

}  // namespace dishaim
