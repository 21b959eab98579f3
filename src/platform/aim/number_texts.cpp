#include "platform/aim/number_texts.h"

#include <charconv>

namespace dishaim {

namespace {

// A negative zero is written as zero.
template <typename Number>
char* putShortest(char* at, Number value) {
    return std::to_chars(at, at + kMostShortestTextBytes, value + Number(0)).ptr;
}

template <typename Number>
void appendShortest(std::string& out, Number value) {
    char text[kMostShortestTextBytes];
    out.append(text, putShortest(text, value));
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

char* putShortestText(char* at, double value) {
    return putShortest(at, value);
}

char* putShortestText(char* at, float value) {
    return putShortest(at, value);
}

}  // namespace dishaim
