#include "platform/aim/csv_records.h"

namespace dishaim {

bool CsvRecords::next(CsvRecord& record) {
    std::string line;
    do {
        if (!std::getline(in_, line)) return false;
        ++linesRead_;
        if (!line.empty() && line.back() == '\r') line.pop_back();
    } while (line.empty());

    record = CsvRecord{linesRead_, {std::string()}, ""};
    bool quoted = false;      // inside a quoted cell
    bool afterQuote = false;  // the quoted cell has closed: only a comma or the end may follow
    for (std::size_t i = 0;; ++i) {
        if (i == line.size()) {
            if (!quoted) return true;
            // A line end inside quotes belongs to the cell: the record goes on on the next line.
            if (!std::getline(in_, line)) {
                record.error = "cell " + std::to_string(record.cells.size()) +
                               " opens a quote that is never closed";
                return true;
            }
            ++linesRead_;
            if (!line.empty() && line.back() == '\r') line.pop_back();
            record.cells.back() += '\n';
            i = static_cast<std::size_t>(-1);
            continue;
        }
        const char c = line[i];
        std::string& cell = record.cells.back();
        if (quoted) {
            if (c != '"') {
                cell += c;
            } else if (i + 1 < line.size() && line[i + 1] == '"') {
                cell += '"';
                ++i;
            } else {
                quoted = false;
                afterQuote = true;
            }
        } else if (c == ',') {
            record.cells.emplace_back();
            afterQuote = false;
        } else if (afterQuote) {
            record.error =
                "cell " + std::to_string(record.cells.size()) + " has text after its closing quote";
            return true;
        } else if (c == '"' && cell.empty()) {
            quoted = true;
        } else if (c == '"') {
            record.error = "cell " + std::to_string(record.cells.size()) +
                           " has a quote inside it; quote the whole cell and double the quote";
            return true;
        } else {
            cell += c;
        }
    }
}

}  // namespace dishaim
