#include "platform/aim/aim_command.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ext/stdio_filebuf.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "location/map_navigation.h"
#include "platform/aim/aim_records.h"
#include "platform/aim/aim_report.h"
#include "platform/aim/aim_request.h"
#include "platform/aim/csv_records.h"
#include "platform/aim/local_time.h"
#include "platform/aim/number_texts.h"
#include "platform/aim/station_lookup.h"
#include "platform/aim/text_buffer.h"
#include "platform/command_line/command_line.h"
#include "platform/figures/model_1986.h"
#include "platform/figures/today.h"
#include "platform/files/standard_streams.h"
#include "platform/run/exit_status.h"
#include "pointing/installation_figures.h"
#include "pointing/magnetic_field.h"
#include "satellite/satellite_entry.h"

namespace dishaim {

namespace {

int badInput(const std::string& line) {
    writeStandardError("dishaim aim: " + line + "\n");
    return exitStatus(hostEnded(RunEnd::badCommandLine));
}

// The answer on standard output, or why it could not be written.
int printed(const std::string& text) {
    if (const auto problem = writeStandardOutput(text)) {
        writeStandardError("dishaim aim: " + *problem + "\n");
        return exitStatus(withWriteFailed(programEnded(EndKind::orderly)));
    }
    return exitStatus(programEnded(EndKind::orderly));
}

// The 1986 program's own figures for the station and satellite, with what keeps it from them.
void add1986Figures(AimResult& result) {
    const double latitude = result.station.latitudeDeg;
    const double degreesWest = -result.station.longitudeDeg;
    const MapReach map = mapReach();
    if (!map.contains(latitude, degreesWest)) {
        result.warnings.push_back("the station is outside the 1986 program's map (" +
                                  shortestText(map.southDeg) + " to " + shortestText(map.northDeg) +
                                  "\u00b0 N, " + shortestText(map.eastDegWest) + " to " +
                                  shortestText(map.westDegWest) +
                                  "\u00b0 W): the program could not place it, and its figures "
                                  "are only what its formulas give");
    }
    // The longitude as the program would read it typed: a single.
    const auto satellite = static_cast<float>(std::fabs(result.satelliteLongitudeDeg));
    if (longitudeIsUnknown(satellite)) {
        result.warnings.push_back("the 1986 program takes a satellite longitude below " +
                                  shortestText(kLowestKnownLongitude) +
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

// What the answers of a run share: the sun's place on the days asked for, the days' spans in
// their zones and the magnetic field's coefficients at the date asked for, each worked out once
// for them all.
struct SharedWork {
    pointing::SunTable sun;
    LocalZones zones;
    pointing::MagneticFieldByDate magneticField{pointing::kWorldMagneticModel2025};
};

// The answer for one site, or the line that says why there is none.
std::variant<AimResult, std::string> answer(const AimRequest& request, StationLookup& stations,
                                            SharedWork& shared) {
    LocalZones& zones = shared.zones;
    AimResult result;
    result.station = request.station;
    if (const auto error = stations.find(request, result)) return *error;
    if (request.timeZone) {
        if (const auto problem = zones.problemWith(*request.timeZone)) return *problem;
    }
    result.satelliteLongitudeDeg = request.satelliteLongitudeDeg;
    result.date = request.date.value_or(todayUtc());
    result.figures = pointing::pointingFigures(result.station, result.satelliteLongitudeDeg,
                                               result.date, shared.magneticField);
    const LocalZone zone = zones.select(request.timeZone);
    result.dish = requestedDish(request);
    result.obstacles = request.obstacles;
    result.installation =
        pointing::installationFigures(result.station, result.figures, result.date,
                                      zones.day(zone, result.date), result.dish, shared.sun);
    result.timeZone = zones.nameOn(zone, result.date);
    result.localClock = &LocalZone::at;
    for (const pointing::PointingWarning warning : result.installation.warnings) {
        result.warnings.emplace_back(pointing::warningText(warning));
    }
    add1986Figures(result);
    return result;
}

bool namesStation(std::string_view option) {
    return option == "--station" || option == "--zip" || option == "--place";
}

// The arguments of one CSV row: the command line's, then "--COLUMN CELL" for each cell given (a
// flag's column adds the flag when its cell is not empty, "no", "false" or "0"), so that the
// parser reads them as it reads a command line. A cell takes the place of the command line's
// option of its name (a row's station, of the command line's station), so the command line gives
// what the rows leave out. The command line and the columns are read once for all the rows.
class RowArguments {
  public:
    RowArguments(const std::vector<std::string_view>& commandLine,
                 const std::vector<std::string>& columns) {
        for (const std::string& name : columns) {
            columns_.push_back(
                {name, aimOptionKind(std::string_view(name).substr(2)) == AimOptionKind::value,
                 namesStation(name)});
        }
        for (std::size_t i = 0; i < commandLine.size(); ++i) {
            const std::string_view word = commandLine[i];
            const std::string_view option = word.substr(0, word.find('='));
            const bool separateValue = option == word && option.starts_with("--") &&
                                       aimOptionKind(option.substr(2)) == AimOptionKind::value &&
                                       i + 1 < commandLine.size();
            const auto column = std::find(columns.begin(), columns.end(), option);
            given_.push_back({word, separateValue ? commandLine[i + 1] : std::string_view(),
                              separateValue, namesStation(option),
                              static_cast<std::size_t>(column - columns.begin())});
            if (separateValue) ++i;
        }
    }

    // The arguments of `record`, which has no more cells than there are columns; they hold until
    // the next record's.
    const std::vector<std::string_view>& of(const CsvRecord& record) {
        const auto& cells = record.cells;
        bool rowNamesStation = false;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            rowNamesStation = rowNamesStation || (!cells[i].empty() && columns_[i].namesStation);
        }
        arguments_.clear();
        for (const GivenOption& option : given_) {
            const bool replaced = (option.column < cells.size() && !cells[option.column].empty()) ||
                                  (rowNamesStation && option.namesStation);
            if (replaced) continue;
            arguments_.push_back(option.word);
            if (option.separateValue) arguments_.push_back(option.value);
        }
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const std::string_view cell = cells[i];
            if (cell.empty()) continue;
            if (columns_[i].takesValue) {
                arguments_.push_back(columns_[i].name);
                arguments_.push_back(cell);
            } else if (cell != "no" && cell != "false" && cell != "0") {
                arguments_.push_back(columns_[i].name);
            }
        }
        return arguments_;
    }

  private:
    struct Column {
        std::string_view name;  // "--zip"
        bool takesValue = false;
        bool namesStation = false;
    };
    // An option of the command line: its word, with its value when that is the next word.
    struct GivenOption {
        std::string_view word;
        std::string_view value;
        bool separateValue = false;
        bool namesStation = false;
        std::size_t column = 0;  // the column that gives the same option, or past the last
    };
    std::vector<Column> columns_;
    std::vector<GivenOption> given_;
    std::vector<std::string_view> arguments_;
};

// The header's columns as options ("--zip"), or the line that says which column is none.
std::variant<std::vector<std::string>, std::string> columnOptions(const CsvRecord& header,
                                                                  std::string_view file) {
    const std::string where = "--csv \"" + std::string(file) + "\": ";
    if (!header.error.empty()) return where + "the header line " + header.error;
    std::vector<std::string> options;
    for (const std::string& name : header.cells) {
        const bool notASite = name == "csv" || name == "json" || name == "help";
        if (aimOptionKind(name) == AimOptionKind::unknown || notASite) {
            return where + "the header's column \"" + name +
                   "\" is not an option that a site can take; name the columns after the "
                   "options without their dashes, e.g. station,satellite";
        }
        for (const std::string& earlier : options) {
            if (earlier == "--" + name) return where + "the header names \"" + name + "\" twice";
        }
        options.push_back("--" + name);
    }
    return options;
}

// `dishaim aim --csv FILE`: one CSV row of figures for each row of sites, or an error row naming
// the line and the option at fault; the run goes on past a bad row and ends with status 1.
int runSites(const std::vector<std::string_view>& commandLine, const std::string& file,
             StationLookup& stations) {
    std::ifstream opened;
    if (file != "-") {
        std::error_code error;
        if (std::filesystem::is_directory(file, error)) {
            return badInput("--csv \"" + file + "\" is a directory; give a CSV file or -");
        }
        opened.open(file, std::ios::binary);
        if (!opened) return badInput("--csv \"" + file + "\" cannot be read; give a CSV file or -");
    }
    // Standard input through a stream of its own: the program leaves out the standard stream
    // objects (std::cin), so that no run pays for making them when it starts.
    __gnu_cxx::stdio_filebuf<char> standardInput(stdin, std::ios::in | std::ios::binary);
    std::istream fromStandardInput(&standardInput);
    std::istream& in = file == "-" ? fromStandardInput : opened;
    CsvRecords records(in);
    CsvRecord header;
    if (!records.next(header)) {
        return badInput("--csv \"" + file +
                        "\" has no header line; its first line names the columns, e.g. "
                        "station,satellite");
    }
    const auto columns = columnOptions(header, file);
    if (const auto* error = std::get_if<std::string>(&columns)) return badInput(*error);
    const auto& optionNames = std::get<std::vector<std::string>>(columns);
    SharedWork shared;

    // The rows go out in blocks, each checked: a failed write ends the run, told once.
    constexpr std::size_t kBlockBytes = 64 * 1024;
    StandardOutput out;
    TextBuffer block;
    block += aimCsvHeader();
    std::size_t failed = 0;
    std::size_t rows = 0;
    RowArguments rowArguments(commandLine, optionNames);
    pointing::UtcMinuteTexts minutes;
    CsvRecord record;
    while (!out.failed() && records.next(record)) {
        ++rows;
        const std::string line = "line " + std::to_string(record.lineNumber) + ": ";
        std::string error;
        if (!record.error.empty()) {
            error = record.error;
        } else if (record.cells.size() > optionNames.size()) {
            error = std::to_string(record.cells.size()) + " cells, and the header names only " +
                    std::to_string(optionNames.size());
        } else {
            const AimRequestParse parse = parseAimArguments(rowArguments.of(record));
            const auto missing = parse.request ? requestProblem(*parse.request) : std::nullopt;
            if (!parse.request) {
                error = parse.error;
            } else if (missing) {
                error = *missing;
            } else {
                auto answered = answer(*parse.request, stations, shared);
                if (auto* result = std::get_if<AimResult>(&answered)) {
                    appendAimCsvRow(block, record.lineNumber, *result, minutes);
                } else {
                    error = std::get<std::string>(answered);
                }
            }
        }
        if (!error.empty()) {
            ++failed;
            block += aimCsvErrorRow(record.lineNumber, line + error);
        }
        if (block.size() >= kBlockBytes) {
            out.write(block.view());
            block.clear();
        }
    }
    out.write(block.view());
    if (out.failed()) return exitStatus(withWriteFailed(programEnded(EndKind::orderly)));
    if (failed > 0) {
        writeStandardError("dishaim aim: " + std::to_string(failed) + " of " +
                           std::to_string(rows) + " sites gave no figures; their rows say why\n");
        return exitStatus(programEnded(EndKind::runTimeError));
    }
    return exitStatus(programEnded(EndKind::orderly));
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
    StationLookup stations(argv[0]);
    if (request.csvFile) return runSites(arguments, *request.csvFile, stations);

    SharedWork shared;
    auto answered = answer(request, stations, shared);
    if (const auto* error = std::get_if<std::string>(&answered)) return badInput(*error);
    const AimResult& result = std::get<AimResult>(answered);
    return printed(request.json ? aimJson(result) : aimTable(result));
}

}  // namespace dishaim
