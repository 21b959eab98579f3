/*
 * Finds the ZIP code table among a list of candidate paths, reads it within a size limit and
 * parses it. The result carries either a table or a one-line error.
 */
#include "platform/aim/place_file.h"

#include "platform/command_line/command_line.h"
#include "platform/files/bounded_file_reader.h"

namespace dishaim {

namespace {

constexpr const char* kPlaceTableName = "us_zip_places.txt";

}  // namespace

std::vector<std::string> placeTablePaths(const std::optional<std::string>& placesFile,
                                         const std::string& executablePath) {
    // A file the user names is the sole candidate, so a mistyped path is reported instead of
    // another table being used.
    if (placesFile) return {*placesFile};
    const std::string beside = directoryOfExecutable(executablePath);
    return {beside + "/" + kPlaceTableName, beside + "/../share/dishaim/" + kPlaceTableName};
}

PlaceFileRead readPlaceTable(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        BoundedRead read = readBoundedFile(path, kMostPlaceTableBytes);
        // Only a missing file moves the search on; the other failures below return at once, even
        // with candidates left.
        if (read.problem == BoundedRead::Problem::missing) continue;
        if (!read.contents) {
            return {{}, path, "cannot read the ZIP code table " + path + ": " + read.reason};
        }
        pointing::PlaceTableParse parse = pointing::parsePlaceTable(*read.contents);
        if (!parse.table) {
            return {{}, path, "the ZIP code table " + path + " does not read: " + parse.error};
        }
        // An empty table parses without error, so it is refused here; a table handed back has at
        // least one place.
        if (parse.table->places.empty()) {
            return {{}, path, "the ZIP code table " + path + " has no ZIP codes"};
        }
        return {std::move(parse.table), path, ""};
    }
    // Reached when no path exists, or none was given; the path stays empty as no file was read.
    std::string tried;
    for (const std::string& path : paths) tried += (tried.empty() ? "" : ", ") + path;
    return {{}, "", "no ZIP code table at " + tried + "; give one with --places FILE"};
}

}  // namespace dishaim
