// The station tables' files (the ZIP codes, us_zip_places.txt, and the world's places,
// world_places.txt): where they are found, and their text mapped into memory, so that a lookup
// reads only the pages its binary search touches.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dishaim {

inline constexpr std::string_view kZipTableFile = "us_zip_places.txt";
inline constexpr std::string_view kPlaceTableFile = "world_places.txt";

// `given` alone when there is one; else the file beside the executable (a built tree) and then in
// share/dishaim beside the executable's bin directory (an installed tree).
std::vector<std::string> stationTablePaths(std::string_view fileName,
                                           const std::optional<std::string>& given,
                                           const std::string& executablePath);

// A table file's text, mapped read-only for as long as the object lives.
class MappedTable {
  public:
    MappedTable() = default;
    MappedTable(MappedTable&& other) noexcept;
    MappedTable& operator=(MappedTable&& other) noexcept;
    MappedTable(const MappedTable&) = delete;
    MappedTable& operator=(const MappedTable&) = delete;
    ~MappedTable();

    std::string_view text() const { return {data_, size_}; }

  private:
    friend struct StationTableOpen openStationTable(const std::vector<std::string>& paths,
                                                    std::string_view what);
    const char* data_ = nullptr;
    std::size_t size_ = 0;
};

struct StationTableOpen {
    std::optional<MappedTable> table;
    std::string path;   // the file opened
    std::string error;  // one line, when none was: "the ZIP code table PATH is a directory"
};

// The first of `paths` that exists, mapped; `what` names the table in an error ("the ZIP code
// table").
StationTableOpen openStationTable(const std::vector<std::string>& paths, std::string_view what);

}  // namespace dishaim
