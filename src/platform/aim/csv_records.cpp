#include "platform/aim/csv_records.h"

#include <algorithm>
#include <string_view>

namespace dishaim {

namespace {

// Each record's cells are written into the strings of the one before, so that a run of many
// records keeps their room rather than making it again for each.
std::string& startCell(CsvRecord& record, std::size_t& count) {
    if (count == record.cells.size()) record.cells.emplace_back();
    std::string& cell = record.cells[count++];
    cell.clear();
    return cell;
}

}  // namespace

bool CsvRecords::readLine() {
    if (!std::getline(in_, line_)) return false;
    ++linesRead_;
    if (!line_.empty() && line_.back() == '\r') line_.pop_back();
    return true;
}

bool CsvRecords::next(CsvRecord& record) {
    do {
        if (!readLine()) return false;
    } while (line_.empty());

    record.lineNumber = linesRead_;
    record.error.clear();
    std::size_t count = 0;
    std::string* cell = &startCell(record, count);
    const auto fail = [&](std::string_view problem) {
        record.error = "cell " + std::to_string(count) + " " + std::string(problem);
        record.cells.resize(count);
        return true;
    };
    bool quoted = false;      // inside a quoted cell
    bool afterQuote = false;  // the quoted cell has closed: only a comma or the end may follow
    std::string_view line = line_;
    for (std::size_t i = 0;;) {
        if (i == line.size()) {
            if (!quoted) break;
            // A line end inside quotes belongs to the cell: the record goes on on the next line.
            if (!readLine()) return fail("opens a quote that is never closed");
            line = line_;
            *cell += '\n';
            i = 0;
            continue;
        }
        if (quoted) {
            const std::size_t quote = std::min(line.find('"', i), line.size());
            cell->append(line.substr(i, quote - i));
            i = quote;
            if (i == line.size()) continue;
            if (i + 1 < line.size() && line[i + 1] == '"') {
                *cell += '"';
                i += 2;
            } else {
                quoted = false;
                afterQuote = true;
                ++i;
            }
            continue;
        }
        const char c = line[i];
        if (c == ',') {
            cell = &startCell(record, count);
            afterQuote = false;
            ++i;
        } else if (afterQuote) {
            return fail("has text after its closing quote");
        } else if (c == '"' && cell->empty()) {
            quoted = true;
            ++i;
        } else if (c == '"') {
            return fail("has a quote inside it; quote the whole cell and double the quote");
        } else {
            const std::size_t special = std::min(line.find_first_of(",\"", i), line.size());
            cell->append(line.substr(i, special - i));
            i = special;
        }
    }
    record.cells.resize(count);
    return true;
}

}  // namespace dishaim
