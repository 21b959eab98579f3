// The figures of one `dishaim aim` answer as one list of named fields, in their order: the JSON
// object and the CSV row are both written from it, so a field added here is in both.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/aim/aim_report.h"
#include "pointing/universal_time.h"

namespace dishaim {

struct AimField;

// A number and how it is written out: rounded to `decimals` decimals ("201.313"), or, for a
// figure as it was given or as the 1986 program's single precision holds it, the shortest text
// that reads back as it ("38.9072"). It is written straight into the row or the object.
struct FieldNumber {
    enum class Form : unsigned char { rounded, shortest, shortestSingle };
    double value = 0;
    Form form = Form::rounded;
    int decimals = 0;
};

// The number's text at the end of `out`.
void appendFieldNumber(std::string& out, const FieldNumber& number);

// An instant, written as the minute nearest it in ISO 8601 UTC ("2026-06-01T18:42Z").
struct FieldInstant {
    pointing::UtcSeconds utc;
};

// A value that is not there for this answer (a dish's beam width without a dish): null.
struct FieldNull {};

// A list of records of named fields (the obstacles, the sun's times, the outages), each of the
// same fields: `width` fields a record, one record after another.
struct FieldRecords {
    std::size_t width = 0;
    std::vector<AimField> fields;

    std::size_t count() const { return width == 0 ? 0 : fields.size() / width; }
};

// std::monostate: no value at all; the JSON object leaves the field out (and writes a group whose
// fields all have none as null), the CSV row leaves its cell empty.
using FieldValue = std::variant<std::monostate, FieldNull, FieldNumber, std::string, bool,
                                std::vector<std::string>, FieldRecords, FieldInstant>;

struct AimField {
    std::string_view group;  // "" for a field of its own, else the JSON object it belongs to
    std::string_view name;
    FieldValue value;
};

// Every field, always the same names in the same order, whatever the answer holds.
std::vector<AimField> aimFields(const AimResult& result);

}  // namespace dishaim
