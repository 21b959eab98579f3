#include "platform/aim/aim_records.h"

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
    std::string_view quote = "\"";

    void string(std::string_view text) const { appendJsonString(out, text, quote); }
    // A field's name is a plain identifier of the program's own: nothing in it to escape.
    void member(bool first, std::string_view name) const {
        if (!first) out += ", ";
        out += quote;
        out += name;
        out += quote;
        out += ": ";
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
        pointing::appendUtcIsoMinuteText(out, instant.utc);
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
    void operator()(const FieldRecords& list) const {
        out += '[';
        for (std::size_t i = 0; i < list.count(); ++i) {
            if (i > 0) out += ", ";
            object(list.fields, i * list.width, (i + 1) * list.width);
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
    void operator()(std::monostate) const {}
    void operator()(FieldNull) const {}
    void operator()(const FieldNumber& number) const { appendFieldNumber(out, number); }
    void operator()(const std::string& text) const { appendCsvCell(out, text); }
    void operator()(bool flag) const { out += flag ? "true" : "false"; }
    void operator()(const FieldInstant& instant) const {
        pointing::appendUtcIsoMinuteText(out, instant.utc);
    }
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
        JsonText{out, "\"\""}(list);
        out += '"';
    }
};

}  // namespace

std::string aimJson(const AimResult& result) {
    const std::vector<AimField> fields = aimFields(result);
    std::string out = "{";
    const JsonText json{out};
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
    for (const AimField& field : aimFields(result)) {
        out += ',';
        std::visit(CsvValue{out}, field.value);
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
