// The records of a CSV text (RFC 4180): cells between commas, a cell in double quotes may hold
// commas, line ends and doubled quotes; a record ends at a line end (LF or CRLF) outside quotes.
#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <vector>

namespace dishaim {

struct CsvRecord {
    std::size_t lineNumber = 0;  // the line the record starts on, from 1
    std::vector<std::string> cells;
    std::string error;  // what keeps the record from reading, naming its cell; else empty
};

class CsvRecords {
  public:
    explicit CsvRecords(std::istream& in) : in_(in) {}

    // The next record, skipping empty lines; false at the end of the text. The record given may
    // be the one read before, whose room its cells are read into.
    bool next(CsvRecord& record);

  private:
    bool readLine();  // into line_, without its line end; false at the end of the text

    std::istream& in_;
    std::size_t linesRead_ = 0;
    std::string line_;
};

}  // namespace dishaim
