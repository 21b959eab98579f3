// The station of `dishaim aim --zip` and `--place`: the tables opened the first time a site asks
// for them and kept for every site after (the CSV mode asks many times).
#pragma once

#include <optional>
#include <string>
#include <unordered_map>

#include "platform/aim/aim_report.h"
#include "platform/aim/aim_request.h"
#include "platform/files/mapped_file.h"
#include "pointing/place_table.h"

namespace dishaim {

class StationLookup {
  public:
    explicit StationLookup(std::string executable) : executable_(std::move(executable)) {}

    // Fills in the request's station and its name; the one line that says why not otherwise.
    std::optional<std::string> find(const AimRequest& request, AimResult& result);

  private:
    std::optional<std::string> findZip(const AimRequest& request, AimResult& result);
    std::optional<std::string> findPlace(const AimRequest& request, AimResult& result);

    std::string executable_;
    std::optional<std::string> zipFile_;  // the --places the ZIP code table was opened for
    std::optional<MappedFileOpen> zips_;
    std::string zipProblem_;  // what is wrong with a table given with --places
    std::optional<MappedFileOpen> places_;
    std::optional<pointing::PlaceDirectory> directory_;

    // The answer to a place's name, kept for the run: a run of many sites names the same places
    // again and again. Bounded, so a run of ever new names keeps only the first of them.
    struct PlaceAnswer {
        pointing::Station station;
        std::string name;
        std::string problem;  // why there is no station, or empty
    };
    static constexpr std::size_t kMostPlacesKept = 4096;
    static std::optional<std::string> keptAnswer(const PlaceAnswer& answer, AimResult& result);
    std::unordered_map<std::string, PlaceAnswer> placeAnswers_;
};

}  // namespace dishaim
