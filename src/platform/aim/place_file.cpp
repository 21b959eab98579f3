#include "platform/aim/place_file.h"

#include <fstream>
#include <sstream>

#include "platform/command_line/command_line.h"

namespace dishaim {

namespace {

constexpr const char* kPlaceTableName = "us_zip_places.txt";

}  // namespace

std::vector<std::string> placeTablePaths(const std::optional<std::string>& placesFile,
                                         const std::string& executablePath) {
    if (placesFile) return {*placesFile};
    const std::string beside = directoryOfExecutable(executablePath);
    return {beside + "/" + kPlaceTableName, beside + "/../share/dishaim/" + kPlaceTableName};
}

PlaceFileRead readPlaceTable(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        std::ifstream in(path, std::ios::binary);
        if (!in) continue;
        std::ostringstream text;
        text << in.rdbuf();
        pointing::PlaceTableParse parse = pointing::parsePlaceTable(text.str());
        if (!parse.table) {
            return {{}, path, "the ZIP code table " + path + " does not read: " + parse.error};
        }
        if (parse.table->places.empty()) {
            return {{}, path, "the ZIP code table " + path + " has no ZIP codes"};
        }
        return {std::move(parse.table), path, ""};
    }
    std::string tried;
    for (const std::string& path : paths) tried += (tried.empty() ? "" : ", ") + path;
    return {{}, "", "no ZIP code table at " + tried + "; give one with --places FILE"};
}

}  // namespace dishaim
