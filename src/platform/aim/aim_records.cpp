#include "platform/aim/aim_records.h"

#include <algorithm>
#include <vector>

#include "platform/aim/aim_fields.h"
#include "platform/figures/json_text.h"
#include "pointing/shown_values.h"

namespace dishaim {

namespace {

// The texts are written at the end of one string each, the row or the object growing as it goes:
// `dishaim aim --csv` writes a row of several hundred characters for each site.

bool hasValue(const AimField& field) {
    return !std::holds_alternative<std::monostate>(field.value);
}

// A JSON text, with `quote` for each quotation mark: the doubled one when it stands in a CSV
// cell, so that it is written once, in place.
struct JsonText {
    std::string& out;
    pointing::UtcMinuteTexts& minutes;
    std::string_view quote = "\"";

    void string(std::string_view text) const { appendJsonString(out, text, quote); }
    static constexpr std::string_view kColon = ": ";
    static std::string_view separator(bool first) { return first ? "" : ", "; }
    std::size_t memberSize(bool first, std::string_view name) const {
        return separator(first).size() + 2 * quote.size() + name.size() + kColon.size();
    }
    // A field's name is a plain identifier of the program's own: nothing in it to escape.
    void member(bool first, std::string_view name) const { appendMember(out, first, name); }
    // The member's name and the text around it at the end of `text`, in one piece (one growth
    // of the text), since a row's records write dozens.
    void appendMember(std::string& text, bool first, std::string_view name) const {
        std::size_t at = text.size();
        text.resize(at + memberSize(first, name));
        for (const std::string_view part : {separator(first), quote, name, quote, kColon}) {
            std::copy(part.begin(), part.end(), text.begin() + static_cast<std::ptrdiff_t>(at));
            at += part.size();
        }
    }
    // The fields [from, to) as one object's members, those without a value left out.
    void object(const std::vector<AimField>& fields, std::size_t from, std::size_t to) const {
        out += '{';
        bool first = true;
        for (std::size_t i = from; i < to; ++i) {
            if (!hasValue(fields[i])) continue;
            member(first, fields[i].name);
            std::visit(*this, fields[i].value);
            first = false;
        }
        out += '}';
    }

    void operator()(std::monostate) const { out += "null"; }
    void operator()(FieldNull) const { out += "null"; }
    void operator()(const FieldNumber& number) const { appendFieldNumber(out, number); }
    void operator()(const std::string& text) const { string(text); }
    void operator()(bool flag) const { out += flag ? "true" : "false"; }
    void operator()(const FieldInstant& instant) const {
        out += quote;
        minutes.append(out, instant.utc);
        out += quote;
    }
    void operator()(const std::vector<std::string>& texts) const {
        out += '[';
        for (std::size_t i = 0; i < texts.size(); ++i) {
            if (i > 0) out += ", ";
            string(texts[i]);
        }
        out += ']';
    }
    // Every record has the same fields: their names, with the text around them, are made once
    // for the list. A record with a field that has no value leaves it out, as any object does.
    void operator()(const FieldRecords& list) const {
        if (list.count() == 0) {
            out += "[]";
            return;
        }
        std::string names = "{";
        for (std::size_t j = 0; j < list.width; ++j) {
            appendMember(names, j == 0, list.fields[j].name);
        }
        out += '[';
        for (std::size_t i = 0; i < list.count(); ++i) {
            if (i > 0) out += ", ";
            const std::size_t from = i * list.width;
            const std::size_t to = from + list.width;
            if (!std::all_of(list.fields.begin() + static_cast<std::ptrdiff_t>(from),
                             list.fields.begin() + static_cast<std::ptrdiff_t>(to), hasValue)) {
                object(list.fields, from, to);
                continue;
            }
            const char* name = names.data();
            for (std::size_t j = 0; j < list.width; ++j) {
                const std::size_t size = (j == 0 ? 1 : 0) + memberSize(j == 0, list.fields[j].name);
                out.append(name, size);
                name += size;
                std::visit(*this, list.fields[from + j].value);
            }
            out += '}';
        }
        out += ']';
    }
};

// A cell quoted when it holds a comma, a quote or a line end, its quotes doubled.
void appendCsvCell(std::string& out, std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        out.append(text);
        return;
    }
    out += '"';
    for (std::size_t quote; (quote = text.find('"')) != std::string_view::npos;) {
        out.append(text.substr(0, quote + 1));
        out += '"';
        text.remove_prefix(quote + 1);
    }
    out.append(text);
    out += '"';
}

struct CsvValue {
    std::string& out;
    pointing::UtcMinuteTexts& minutes;
    void operator()(std::monostate) const {}
    void operator()(FieldNull) const {}
    void operator()(const FieldNumber& number) const { appendFieldNumber(out, number); }
    void operator()(const std::string& text) const { appendCsvCell(out, text); }
    void operator()(bool flag) const { out += flag ? "true" : "false"; }
    void operator()(const FieldInstant& instant) const { minutes.append(out, instant.utc); }
    void operator()(const std::vector<std::string>& texts) const {
        std::string joined;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            if (i > 0) joined += "; ";
            joined += texts[i];
        }
        appendCsvCell(out, joined);
    }
    // A list of records stands in its cell as its JSON text, quoted (its quotation marks
    // doubled) when it holds any record.
    void operator()(const FieldRecords& list) const {
        if (list.count() == 0) {
            out += "[]";
            return;
        }
        out += '"';
        JsonText{out, minutes, "\"\""}(list);
        out += '"';
    }
};

}  // namespace

std::string aimJson(const AimResult& result) {
    const std::vector<AimField> fields = aimFields(result);
    std::string out = "{";
    pointing::UtcMinuteTexts minutes;
    const JsonText json{out, minutes};
    bool firstMember = true;
    for (std::size_t i = 0; i < fields.size();) {
        const std::string_view group = fields[i].group;
        if (group.empty()) {
            if (hasValue(fields[i])) {
                json.member(firstMember, fields[i].name);
                std::visit(json, fields[i].value);
                firstMember = false;
            }
            ++i;
            continue;
        }
        const std::size_t from = i;
        bool any = false;
        for (; i < fields.size() && fields[i].group == group; ++i) any = any || hasValue(fields[i]);
        json.member(firstMember, group);
        if (any) {
            json.object(fields, from, i);
        } else {
            out += "null";
        }
        firstMember = false;
    }
    return out + "}\n";
}

std::string aimCsvHeader() {
    std::string out = "row,error";
    for (const AimField& field : aimFields(AimResult{})) {
        out += ',';
        if (!field.group.empty()) out += std::string(field.group) + "_";
        out += field.name;
    }
    return out + "\n";
}

void appendAimCsvRow(std::string& out, std::size_t rowNumber, const AimResult& result) {
    out += std::to_string(rowNumber);
    out += ',';
    pointing::UtcMinuteTexts minutes;
    const CsvValue cell{out, minutes};
    for (const AimField& field : aimFields(result)) {
        out += ',';
        std::visit(cell, field.value);
    }
    out += '\n';
}

std::string aimCsvErrorRow(std::size_t rowNumber, std::string_view error) {
    const std::size_t fieldCount = aimFields(AimResult{}).size();
    std::string out = std::to_string(rowNumber) + ",";
    appendCsvCell(out, error);
    return out + std::string(fieldCount, ',') + "\n";
}

}  // namespace dishaim
