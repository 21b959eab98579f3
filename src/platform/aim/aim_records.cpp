#include "platform/aim/aim_records.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "platform/aim/aim_fields.h"
#include "platform/figures/json_text.h"
#include "pointing/shown_values.h"

namespace dishaim {

namespace {

// Each writer below is given the fields by writeAimFields, one call a field, and writes each
// straight into its text. A field's name is a plain identifier of the program's own: nothing in
// it to escape.

void putNumber(TextBuffer& out, const FieldNumber& number) {
    out.commit(putFieldNumber(out.room(kMostFieldNumberBytes), number));
}

void putInstant(TextBuffer& out, pointing::UtcMinuteTexts& minutes, const FieldInstant& instant) {
    out.commit(minutes.put(out.room(pointing::UtcMinuteTexts::kMostBytes), instant.utc));
}

std::string_view flagText(bool flag) {
    return flag ? "true" : "false";
}

// A JSON object's members, with `kQuote` for each quotation mark: the doubled one when the text
// stands in a CSV cell, so that it is written once, in place.
template <bool inCsvCell>
class JsonMembers {
  public:
    JsonMembers(TextBuffer& out, pointing::UtcMinuteTexts& minutes)
        : out_(out), minutes_(minutes) {}

    void field(std::string_view name, const FieldNumber& number) {
        member(name);
        putNumber(out_, number);
    }
    void field(std::string_view name, std::string_view text) {
        member(name);
        appendJsonString(out_, text, kQuote);
    }
    void field(std::string_view name, bool flag) {
        member(name);
        out_ += flagText(flag);
    }
    void field(std::string_view name, FieldNull) {
        member(name);
        out_ += "null";
    }
    void field(std::string_view name, const FieldInstant& instant) {
        member(name);
        out_ += kQuote;
        putInstant(out_, minutes_, instant);
        out_ += kQuote;
    }
    template <typename Value>
    void field(std::string_view name, const MaybeField<Value>& maybe) {
        if (maybe.value) {
            field(name, *maybe.value);
        } else if (maybe.missing == MaybeField<Value>::Missing::null) {
            field(name, FieldNull{});
        }
    }
    void field(std::string_view name, const std::vector<std::string>& texts) {
        member(name);
        out_ += '[';
        for (std::size_t i = 0; i < texts.size(); ++i) {
            if (i > 0) out_ += ", ";
            appendJsonString(out_, texts[i], kQuote);
        }
        out_ += ']';
    }

    // A group whose fields are all absent is null.
    void group(std::string_view name) {
        member(name);
        groupStart_ = out_.size();
        out_ += '{';
        first_ = true;
    }
    void endGroup() {
        if (first_) {
            out_.truncate(groupStart_);
            out_ += "null";
        } else {
            out_ += '}';
        }
        first_ = false;
    }

    template <typename Record>
    void records(std::string_view name, std::size_t count, const Record& record) {
        member(name);
        list(count, record);
    }
    // The records alone, as an array of objects.
    template <typename Record>
    void list(std::size_t count, const Record& record) {
        out_ += '[';
        for (std::size_t k = 0; k < count; ++k) {
            if (k > 0) out_ += ", ";
            out_ += '{';
            first_ = true;
            record(*this, k);
            out_ += '}';
        }
        out_ += ']';
        first_ = false;
    }

    // The braces of the object the fields stand in.
    void open() {
        out_ += '{';
        first_ = true;
    }
    void close() { out_ += '}'; }

  private:
    static constexpr std::string_view kQuote = inCsvCell ? "\"\"" : "\"";
    static constexpr std::string_view kSeparator = ", ";
    static constexpr std::string_view kColon = ": ";

    // The member's name and the text around it, in one piece of room.
    void member(std::string_view name) {
        char* at = out_.room(kSeparator.size() + 2 * kQuote.size() + name.size() + kColon.size());
        if (!first_) at = std::copy(kSeparator.begin(), kSeparator.end(), at);
        at = std::copy(kQuote.begin(), kQuote.end(), at);
        at = std::copy(name.begin(), name.end(), at);
        at = std::copy(kQuote.begin(), kQuote.end(), at);
        at = std::copy(kColon.begin(), kColon.end(), at);
        out_.commit(at);
        first_ = false;
    }

    TextBuffer& out_;
    pointing::UtcMinuteTexts& minutes_;
    bool first_ = true;
    std::size_t groupStart_ = 0;
};

// A cell quoted when it holds a comma, a quote or a line end, its quotes doubled.
bool needsQuotes(std::string_view text) {
    return text.find_first_of(",\"\r\n") != std::string_view::npos;
}

void appendQuoteDoubled(TextBuffer& out, std::string_view text) {
    for (std::size_t quote; (quote = text.find('"')) != std::string_view::npos;) {
        out.append(text.substr(0, quote + 1));
        out += '"';
        text.remove_prefix(quote + 1);
    }
    out.append(text);
}

void appendCsvCell(TextBuffer& out, std::string_view text) {
    if (!needsQuotes(text)) {
        out.append(text);
        return;
    }
    out += '"';
    appendQuoteDoubled(out, text);
    out += '"';
}

// A row's cells, each after a comma.
class CsvCells {
  public:
    CsvCells(TextBuffer& out, pointing::UtcMinuteTexts& minutes) : out_(out), minutes_(minutes) {}

    void field(std::string_view, const FieldNumber& number) {
        out_ += ',';
        putNumber(out_, number);
    }
    void field(std::string_view, std::string_view text) {
        out_ += ',';
        appendCsvCell(out_, text);
    }
    void field(std::string_view, bool flag) {
        out_ += ',';
        out_ += flagText(flag);
    }
    void field(std::string_view, const FieldInstant& instant) {
        out_ += ',';
        putInstant(out_, minutes_, instant);
    }
    template <typename Value>
    void field(std::string_view name, const MaybeField<Value>& maybe) {
        if (maybe.value) {
            field(name, *maybe.value);
        } else {
            out_ += ',';
        }
    }
    // The texts share one cell, "; " between them.
    void field(std::string_view, const std::vector<std::string>& texts) {
        out_ += ',';
        const bool quoted = std::any_of(texts.begin(), texts.end(), needsQuotes);
        if (quoted) out_ += '"';
        for (std::size_t i = 0; i < texts.size(); ++i) {
            if (i > 0) out_ += "; ";
            if (quoted) {
                appendQuoteDoubled(out_, texts[i]);
            } else {
                out_.append(texts[i]);
            }
        }
        if (quoted) out_ += '"';
    }
    void group(std::string_view) {}
    void endGroup() {}
    // A list of records stands in its cell as its JSON text, quoted (its quotation marks doubled)
    // when it holds any record.
    template <typename Record>
    void records(std::string_view, std::size_t count, const Record& record) {
        if (count == 0) {
            out_ += ",[]";
            return;
        }
        out_ += ",\"";
        JsonMembers<true>(out_, minutes_).list(count, record);
        out_ += '"';
    }

  private:
    TextBuffer& out_;
    pointing::UtcMinuteTexts& minutes_;
};

// The header's names, each after a comma, a group's fields as GROUP_NAME; and how many there are.
class CsvNames {
  public:
    explicit CsvNames(std::string& out) : out_(out) {}

    template <typename Value>
    void field(std::string_view name, const Value&) {
        column(name);
    }
    void group(std::string_view name) { group_ = name; }
    void endGroup() { group_ = {}; }
    template <typename Record>
    void records(std::string_view name, std::size_t, const Record&) {
        column(name);
    }
    std::size_t count() const { return count_; }

  private:
    void column(std::string_view name) {
        out_ += ',';
        if (!group_.empty()) {
            out_ += group_;
            out_ += '_';
        }
        out_ += name;
        ++count_;
    }

    std::string& out_;
    std::string_view group_;
    std::size_t count_ = 0;
};

void appendRowNumber(TextBuffer& out, std::size_t rowNumber) {
    constexpr std::size_t kMostDigits = 20;
    char* at = out.room(kMostDigits);
    out.commit(std::to_chars(at, at + kMostDigits, rowNumber).ptr);
}

}  // namespace

std::string aimJson(const AimResult& result) {
    TextBuffer out;
    pointing::UtcMinuteTexts minutes;
    JsonMembers<false> json(out, minutes);
    json.open();
    writeAimFields(json, result);
    json.close();
    out += '\n';
    return std::string(out.view());
}

std::string aimCsvHeader() {
    std::string out = "row,error";
    CsvNames names(out);
    writeAimFields(names, AimResult{});
    return out + "\n";
}

void appendAimCsvRow(TextBuffer& out, std::size_t rowNumber, const AimResult& result,
                     pointing::UtcMinuteTexts& minutes) {
    appendRowNumber(out, rowNumber);
    out += ',';
    CsvCells cells(out, minutes);
    writeAimFields(cells, result);
    out += '\n';
}

std::string aimCsvErrorRow(std::size_t rowNumber, std::string_view error) {
    static const std::size_t fieldCount = [] {
        std::string names;
        CsvNames counted(names);
        writeAimFields(counted, AimResult{});
        return counted.count();
    }();
    std::string out = std::to_string(rowNumber) + ",";
    TextBuffer cell;
    appendCsvCell(cell, error);
    out += cell.view();
    return out + std::string(fieldCount, ',') + "\n";
}

}  // namespace dishaim
