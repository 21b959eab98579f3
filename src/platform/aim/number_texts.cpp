#include "platform/aim/number_texts.h"

#include <charconv>

namespace dishaim {

namespace {

template <typename Number>
std::string shortest(Number value) {
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value + Number(0));
    return std::string(buffer, end);
}

}  // namespace

std::string shortestText(double value) {
    return shortest(value);
}

std::string shortestText(float value) {
    return shortest(value);
}

}  // namespace dishaim
