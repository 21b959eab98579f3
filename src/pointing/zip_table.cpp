/*
 * Looks up one ZIP code in the sorted text of the table, and checks a whole table for the form and
 * order that the lookup relies on. Both go through the same line reader, so a line that the check
 * refuses gives no place in a lookup either. The lookup drops the reason, while the check reports
 * it with the line number. What a user types is first brought to the bare five digits that the
 * lookup compares.
 */
#include "pointing/zip_table.h"

#include "pointing/sorted_lines.h"
#include "pointing/table_fields.h"

namespace dishaim::pointing {

namespace {

constexpr std::size_t kZipDigits = 5;

struct ZipLine {
    std::optional<ZipPlace> place;
    std::string_view problem;  // when it does not read
};

// The three fields are cut off in order before any is judged, which leaves `rest` as the place
// name with its own spaces. A line that ends early yields empty fields, and these fail the tests
// below.
ZipLine readZipLine(std::string_view line) {
    std::string_view rest = line;
    const std::string_view zip = nextTableField(rest, ' ');
    const std::optional<double> latitude = readTableDegrees(nextTableField(rest, ' '));
    const std::optional<double> longitude = readTableDegrees(nextTableField(rest, ' '));
    if (zip.size() != kZipDigits || !allDigits(zip)) return {{}, "the ZIP code is not five digits"};
    if (!latitude || *latitude < -90 || *latitude > 90) return {{}, "the latitude does not read"};
    if (!longitude || *longitude < -180 || *longitude > 180) {
        return {{}, "the longitude does not read"};
    }
    if (rest.find(',') == std::string_view::npos) return {{}, "the place is not \"City, ST\""};
    return {ZipPlace{std::string(zip), {*latitude, *longitude}, std::string(rest)}, ""};
}

std::string_view zipOfLine(std::string_view line) {
    return line.substr(0, kZipDigits);
}

}  // namespace

std::optional<std::string> zipCodeOf(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    const std::string_view zip = text.substr(0, kZipDigits);
    // This must come before the next substr, which throws when the text is shorter than five
    // characters.
    if (zip.size() != kZipDigits || !allDigits(zip)) return std::nullopt;
    const std::string_view plusFour = text.substr(kZipDigits);
    if (plusFour.empty() ||
        (plusFour.size() == 5 && plusFour[0] == '-' && allDigits(plusFour.substr(1)))) {
        return std::string(zip);
    }
    return std::nullopt;
}

std::optional<ZipPlace> findZip(std::string_view table, std::string_view zip) {
    const std::string_view lines = SortedLines(table).from(
        zip, zipOfLine, [](std::string_view a, std::string_view b) { return a < b; });
    const std::string_view line = SortedLines::firstLine(lines);
    // An absent ZIP code can leave the search at another line, so the key is compared again. The
    // space after it keeps a longer first field, such as "200011", from passing as "20001".
    if (zipOfLine(line) != zip || line.size() <= kZipDigits || line[kZipDigits] != ' ') return {};
    return readZipLine(line).place;
}

std::string checkZipTable(std::string_view table) {
    std::size_t lineNumber = 0;
    std::string_view previous;
    for (std::string_view lines = table; !lines.empty(); lines = SortedLines::rest(lines)) {
        const std::string_view line = SortedLines::firstLine(lines);
        ++lineNumber;
        const std::string where = "line " + std::to_string(lineNumber) + ": ";
        if (line.empty()) continue;
        if (line.starts_with('#')) {
            // `previous` stays empty until a ZIP code has been read, so it also marks the end of
            // the header.
            if (!previous.empty()) return where + "a comment after the first ZIP code";
            continue;
        }
        const ZipLine read = readZipLine(line);
        if (!read.place) return where + std::string(read.problem);
        const std::string_view zip = zipOfLine(line);
        if (zip == previous) return where + "the ZIP code " + std::string(zip) + " is given twice";
        // With five digits on both sides, the order of the text is the order of the numbers:
        // "02134" comes before "20001".
        if (zip < previous) return where + "the ZIP code " + std::string(zip) + " is out of order";
        previous = zip;
    }
    return "";
}

}  // namespace dishaim::pointing
