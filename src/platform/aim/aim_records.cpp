#include "platform/aim/aim_records.h"

#include <vector>

#include "platform/aim/aim_fields.h"
#include "platform/figures/json_text.h"

namespace dishaim {

namespace {

bool hasValue(const AimField& field) {
    return !std::holds_alternative<std::monostate>(field.value);
}

std::string jsonObject(const std::vector<AimField>& fields, std::size_t from, std::size_t to);

struct JsonValue {
    std::string operator()(std::monostate) const { return "null"; }
    std::string operator()(FieldNull) const { return "null"; }
    std::string operator()(const FieldNumber& number) const { return number.text; }
    std::string operator()(const std::string& text) const { return jsonString(text); }
    std::string operator()(bool flag) const { return flag ? "true" : "false"; }
    std::string operator()(const std::vector<std::string>& texts) const {
        std::string out = "[";
        for (std::size_t i = 0; i < texts.size(); ++i) {
            out += (i == 0 ? "" : ", ") + jsonString(texts[i]);
        }
        return out + "]";
    }
    std::string operator()(const FieldRecords& list) const {
        std::string out = "[";
        for (std::size_t i = 0; i < list.records.size(); ++i) {
            out += (i == 0 ? "" : ", ") + jsonObject(list.records[i], 0, list.records[i].size());
        }
        return out + "]";
    }
};

// The fields [from, to) as one JSON object's members, those without a value left out.
std::string jsonObject(const std::vector<AimField>& fields, std::size_t from, std::size_t to) {
    std::string out = "{";
    bool first = true;
    for (std::size_t i = from; i < to; ++i) {
        if (!hasValue(fields[i])) continue;
        out += (first ? "" : ", ") + jsonString(fields[i].name) + ": " +
               std::visit(JsonValue{}, fields[i].value);
        first = false;
    }
    return out + "}";
}

// A cell quoted when it holds a comma, a quote or a line end, its quotes doubled.
std::string csvCell(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

struct CsvValue {
    std::string operator()(std::monostate) const { return ""; }
    std::string operator()(FieldNull) const { return ""; }
    std::string operator()(const FieldNumber& number) const { return number.text; }
    std::string operator()(const std::string& text) const { return csvCell(text); }
    std::string operator()(bool flag) const { return flag ? "true" : "false"; }
    std::string operator()(const std::vector<std::string>& texts) const {
        std::string joined;
        for (std::size_t i = 0; i < texts.size(); ++i) joined += (i == 0 ? "" : "; ") + texts[i];
        return csvCell(joined);
    }
    // A list of records stands in its cell as its JSON text.
    std::string operator()(const FieldRecords& list) const { return csvCell(JsonValue{}(list)); }
};

}  // namespace

std::string aimJson(const AimResult& result) {
    const std::vector<AimField> fields = aimFields(result);
    std::string out = "{";
    bool firstMember = true;
    auto member = [&](std::string_view name, const std::string& value) {
        out += (firstMember ? "" : ", ") + jsonString(name) + ": " + value;
        firstMember = false;
    };
    for (std::size_t i = 0; i < fields.size();) {
        const std::string_view group = fields[i].group;
        if (group.empty()) {
            if (hasValue(fields[i]))
                member(fields[i].name, std::visit(JsonValue{}, fields[i].value));
            ++i;
            continue;
        }
        const std::size_t from = i;
        bool any = false;
        for (; i < fields.size() && fields[i].group == group; ++i) any = any || hasValue(fields[i]);
        member(group, any ? jsonObject(fields, from, i) : "null");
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

std::string aimCsvRow(std::size_t rowNumber, const AimResult& result) {
    std::string out = std::to_string(rowNumber) + ",";
    for (const AimField& field : aimFields(result))
        out += "," + std::visit(CsvValue{}, field.value);
    return out + "\n";
}

std::string aimCsvErrorRow(std::size_t rowNumber, std::string_view error) {
    const std::size_t fieldCount = aimFields(AimResult{}).size();
    return std::to_string(rowNumber) + "," + csvCell(error) + std::string(fieldCount, ',') + "\n";
}

}  // namespace dishaim
