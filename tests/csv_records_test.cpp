// The CSV records `dishaim aim --csv` reads its sites from: quoting, line ends, and a record that
// does not read named by its line and cell.
#include "platform/aim/csv_records.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace dishaim {
namespace {

// Reads until next returns false. A record with an error still comes back as true, so it lands in
// the list with the others.
std::vector<CsvRecord> recordsOf(const std::string& text) {
    std::istringstream in(text);
    CsvRecords records(in);
    std::vector<CsvRecord> all;
    // One record is reused for each call, so next has to clear the cells and error left by the
    // call before.
    CsvRecord record;
    while (records.next(record)) all.push_back(record);
    return all;
}

TEST(CsvRecords, ReadCellsQuotesAndLineEnds) {
    const std::vector<CsvRecord> records = recordsOf(
        "station,satellite\r\n"
        "\"38.9,-77.0\",113W\n"
        "\n"
        ",\"say \"\"hi\"\"\",\n"
        "\"two\n"
        "lines\",x\n"
        "last,without,line end");
    ASSERT_EQ(records.size(), 5u);
    EXPECT_EQ(records[0].lineNumber, 1u);
    EXPECT_EQ(records[0].cells, (std::vector<std::string>{"station", "satellite"}));
    EXPECT_EQ(records[1].cells, (std::vector<std::string>{"38.9,-77.0", "113W"}));
    // The skipped blank line still counts towards the line number.
    EXPECT_EQ(records[2].lineNumber, 4u);
    // A comma at either end makes an empty cell, and a doubled quote inside quotes reads as one.
    EXPECT_EQ(records[2].cells, (std::vector<std::string>{"", "say \"hi\"", ""}));
    EXPECT_EQ(records[3].lineNumber, 5u);
    EXPECT_EQ(records[3].cells, (std::vector<std::string>{"two\nlines", "x"}));
    // A record is numbered by the line it starts on, so the one after the two-line record is at 7.
    EXPECT_EQ(records[4].lineNumber, 7u);
    EXPECT_EQ(records[4].cells, (std::vector<std::string>{"last", "without", "line end"}));
    for (const CsvRecord& record : records) EXPECT_EQ(record.error, "") << record.lineNumber;
}

TEST(CsvRecords, ARecordThatDoesNotReadNamesItsCellAndTheNextReadsAgain) {
    struct Case {
        const char* text;
        const char* error;
    };
    // clang-format off
    const Case cases[] = {
        {"a,\"b\"c,d\nok\n",
         "cell 2 has text after its closing quote"},
        {"a,b\"c\nok\n",
         "cell 2 has a quote inside it; quote the whole cell and double the quote"},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Only the rest of the faulty line is given up; "ok" on the next line reads normally.
        const std::vector<CsvRecord> records = recordsOf(c.text);
        ASSERT_EQ(records.size(), 2u) << c.text;
        EXPECT_EQ(records[0].error, c.error) << c.text;
        EXPECT_EQ(records[1].cells, (std::vector<std::string>{"ok"})) << c.text;
        EXPECT_EQ(records[1].error, "") << c.text;
    }
    const std::vector<CsvRecord> open = recordsOf("a\n\"never closed,\nb\n");
    ASSERT_EQ(open.size(), 2u);
    EXPECT_EQ(open[1].lineNumber, 2u);
    EXPECT_EQ(open[1].error, "cell 1 opens a quote that is never closed");
}

}  // namespace
}  // namespace dishaim
