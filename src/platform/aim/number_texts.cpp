#include "platform/aim/number_texts.h"

#include <charconv>

namespace dishaim {

namespace {

template <typename Number>
void appendShortest(std::string& out, Number value) {
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value + Number(0));
    out.append(buffer, end);
}

template <typename Number>
std::string shortest(Number value) {
    std::string text;
    appendShortest(text, value);
    return text;
}

}  // namespace

std::string shortestText(double value) {
    return shortest(value);
}

std::string shortestText(float value) {
    return shortest(value);
}

void appendShortestText(std::string& out, double value) {
    appendShortest(out, value);
}

void appendShortestText(std::string& out, float value) {
    appendShortest(out, value);
}

}  // namespace dishaim
