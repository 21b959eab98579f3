// The shortest texts of given figures: the same bytes as the standard library's shortest
// conversion, for the decimal fractions people type, the numbers between them and the edges of
// the range where they are written without it.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "platform/aim/number_texts.h"

namespace dishaim {
namespace {

template <typename Number>
std::string libraryText(Number value) {
    char text[64];
    return std::string(text, std::to_chars(text, text + sizeof text, value + Number(0)).ptr);
}

template <typename Number>
void expectLibraryText(Number value) {
    char text[kMostShortestTextBytes];
    EXPECT_EQ(std::string(text, putShortestText(text, value)), libraryText(value))
        << std::hexfloat << value;
    EXPECT_EQ(shortestText(value), libraryText(value)) << std::hexfloat << value;
}

// A fixed sequence of 64-bit patterns (a linear congruential generator), so every run tests the
// same numbers.
std::uint64_t nextPattern(std::uint64_t& state) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return state;
}

TEST(ShortestText, DoublesAsTheLibraryWritesThem) {
    // clang-format off
    const double edges[] = {
        0.0, -0.0, 38.9072, -77.0369, 113, -113, 61.5, 1e-3, 9.99e-4, 1e-4, 0.0012, 99999.9,
        99999, 1e5, 100000.5, 123456.7, 1.0 / 3, -2.0 / 3, 1e-7, 1e300, 5e-324, 0.1 + 0.2,
        179.999999, 1234.5678901, std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN(),
    };
    // clang-format on
    for (const double value : edges) expectLibraryText(value);
    // Typed decimal fractions of one to eight decimals, and numbers of every bit pattern.
    std::uint64_t state = 1;
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t pattern = nextPattern(state);
        const int decimals = static_cast<int>(pattern % 9);
        const double typed =
            static_cast<double>(static_cast<std::int64_t>(pattern >> 20) % 36000000) /
            std::pow(10.0, decimals);
        expectLibraryText(typed);
        expectLibraryText(-typed);
        double any = 0;
        std::memcpy(&any, &pattern, sizeof any);
        expectLibraryText(any);
        // Numbers near the typed ones: a few steps between doubles away.
        expectLibraryText(std::nextafter(typed, 1e9));
    }
}

TEST(ShortestText, SinglesAsTheLibraryWritesThem) {
    const float edges[] = {0.0f,   -0.0f, 229.1f,  -0.5f, 359.9f,   1e-3f, 9.99e-4f,
                           999.9f, 1e3f,  1000.5f, 0.1f,  1.0f / 3, 90.0f, 1e-30f};
    for (const float value : edges) expectLibraryText(value);
    // Every tenth of a degree as the 1986 program's figures are shown, and floats of every bit
    // pattern in and around the range.
    for (int tenths = -4000; tenths <= 4000; ++tenths) {
        expectLibraryText(static_cast<float>(tenths) / 10.0f);
        expectLibraryText(static_cast<float>(tenths / 10.0));
    }
    std::uint64_t state = 7;
    for (int i = 0; i < 20000; ++i) {
        const auto pattern = static_cast<std::uint32_t>(nextPattern(state) >> 32);
        float any = 0;
        std::memcpy(&any, &pattern, sizeof any);
        expectLibraryText(any);
        // Within the range: an exponent from 2^-10 to 2^10.
        const std::uint32_t inRange = (pattern & 0x807FFFFFu) | ((117u + pattern % 20u) << 23);
        std::memcpy(&any, &inRange, sizeof any);
        expectLibraryText(any);
    }
}

}  // namespace
}  // namespace dishaim
