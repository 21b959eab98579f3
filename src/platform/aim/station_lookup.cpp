/*
 * Fills in a result's station and name from the ZIP code or place a request gives. A table is
 * opened when a request first needs it and kept for later ones, as is a failure to open it. ZIP
 * codes are searched for in the table's text each time, while place answers are remembered up to a
 * limit. A returned string is the error line; nothing returned means no error.
 */
#include "platform/aim/station_lookup.h"

#include "platform/figures/station_tables.h"
#include "pointing/zip_table.h"

namespace dishaim {

namespace {

constexpr std::string_view kZipTable = "the ZIP code table";
constexpr std::string_view kPlaceTable = "the place table";

}  // namespace

// Copies what it needs, so the answer may be a local of the caller. An answer with a problem
// leaves the result untouched.
std::optional<std::string> StationLookup::keptAnswer(const PlaceAnswer& answer, AimResult& result) {
    if (!answer.problem.empty()) return answer.problem;
    result.station = answer.station;
    result.stationName = answer.name;
    return std::nullopt;
}

// A station from any other source needs no table: the result is left as it is and no error is
// given.
std::optional<std::string> StationLookup::find(const AimRequest& request, AimResult& result) {
    if (request.stationSource == StationSource::zip) return findZip(request, result);
    if (request.stationSource == StationSource::place) return findPlace(request, result);
    return std::nullopt;
}

std::optional<std::string> StationLookup::findZip(const AimRequest& request, AimResult& result) {
    // Only a change of file opens a table again, so requests that alternate between two files
    // reopen at each switch.
    if (!zips_ || zipFile_ != request.placesFile) {
        zipFile_ = request.placesFile;
        zips_ = openMappedFile(stationTablePaths(kZipTableFile, zipFile_, executable_), kZipTable,
                               kMostZipTableBytes);
        // Otherwise the problem of the file before would be reported against this one.
        zipProblem_.clear();
        // A table of the user's own is checked line by line once; the generated one is trusted.
        if (zips_->file && zipFile_) zipProblem_ = pointing::checkZipTable(zips_->file->text());
        // A text of nothing but '#' and line ends, such as "#\n#\n", holds no entries. It is
        // tested only when no problem was found, so as not to replace a more exact one.
        if (zips_->file && zipProblem_.empty() &&
            zips_->file->text().find_first_not_of("#\n") == std::string_view::npos) {
            zipProblem_ = "has no ZIP codes";
        }
    }
    if (!zips_->file) return zips_->error + "; give one with --places FILE";
    if (!zipProblem_.empty()) {
        return std::string(kZipTable) + " " + zips_->path + " does not read: " + zipProblem_;
    }
    const std::optional<pointing::ZipPlace> place =
        pointing::findZip(zips_->file->text(), request.stationKey);
    if (!place) {
        return "--zip \"" + request.stationText + "\" is not in the ZIP code table " + zips_->path +
               "; give a US ZIP code such as 20001";
    }
    result.station = place->station;
    result.stationName = place->name + " " + place->zip;
    return std::nullopt;
}

std::optional<std::string> StationLookup::findPlace(const AimRequest& request, AimResult& result) {
    if (!places_) {
        places_ = openMappedFile(stationTablePaths(kPlaceTableFile, std::nullopt, executable_),
                                 kPlaceTable, kMostPlaceTableBytes);
        if (places_->file) directory_.emplace(places_->file->text());
    }
    // Must come before directory_ is used, which is filled only when the file opened.
    if (!places_->file) return places_->error;
    auto kept = placeAnswers_.find(request.stationKey);
    if (kept == placeAnswers_.end()) {
        const pointing::PlaceSearch search = directory_->find(request.stationKey);
        // Failed searches are kept as well, so a place asked for again gets the same problem
        // without another search.
        PlaceAnswer answer;
        if (search.outcome == pointing::PlaceOutcome::found) {
            answer.station = search.place.station;
            answer.name = pointing::placeLabel(search.place);
        } else {
            answer.problem =
                "--place \"" + request.stationKey + "\": " + pointing::placeSearchProblem(search);
        }
        // Once full, the cache drops nothing and takes nothing new; further places are searched
        // for each time.
        if (placeAnswers_.size() == kMostPlacesKept) return keptAnswer(answer, result);
        kept = placeAnswers_.emplace(request.stationKey, std::move(answer)).first;
    }
    return keptAnswer(kept->second, result);
}

}  // namespace dishaim
