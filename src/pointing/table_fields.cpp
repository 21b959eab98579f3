/*
 * Cuts a line of text into fields and turns a decimal field into degrees by whole-number
 * arithmetic, refusing malformed text but leaving limits such as 90° to the caller.
 */
#include "pointing/table_fields.h"

#include <algorithm>
#include <cstdint>

namespace dishaim::pointing {

namespace {

constexpr int kMaxDecimals = 4;

}  // namespace

bool allDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Read as whole ten-thousandths, so the value is the one the nearest double to the decimal text.
std::optional<double> readTableDegrees(std::string_view text) {
    // The sign is kept apart from the digits: the whole part of "-0.5" is 0 and could not carry
    // it.
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) text.remove_prefix(1);
    const auto point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view decimals =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    if (!allDigits(whole) || whole.size() > 3) return std::nullopt;
    if (point != std::string_view::npos &&
        (!allDigits(decimals) || decimals.size() > kMaxDecimals)) {
        return std::nullopt;
    }
    std::int64_t tenThousandths = 0;
    for (char c : whole) tenThousandths = tenThousandths * 10 + (c - '0');
    // Missing decimals count as zeros, so "77.5" gives 775000.
    for (int i = 0; i < kMaxDecimals; ++i) {
        const char c = i < static_cast<int>(decimals.size()) ? decimals[i] : '0';
        tenThousandths = tenThousandths * 10 + (c - '0');
    }
    // A double holds both operands exactly, so this division is the only rounding.
    const double value = static_cast<double>(tenThousandths) / 10000.0;
    return negative ? -value : value;
}

std::string_view nextTableField(std::string_view& rest, char separator) {
    const auto end = rest.find(separator);
    const std::string_view field = rest.substr(0, end);
    // The last field is a case of its own: npos + 1 would wrap to 0 and leave the whole text in
    // `rest` again.
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    return field;
}

}  // namespace dishaim::pointing
