#include "console/errors.h"

#include <gtest/gtest.h>

#include "console/single_arithmetic.h"

namespace dishaim {
namespace {

TEST(ErrorMessages, EveryNumberHasItsExactMessage) {
    const struct {
        int code;
        const char* message;
    } cases[] = {
        {  2,          "Syntax error"},
        {  5, "Illegal function call"},
        {  6,              "Overflow"},
        { 11,      "Division by zero"},
        { 53,        "File not found"},
        { 54,         "Bad file mode"},
        { 57,      "Device I/O Error"},
        { 62,        "Input past end"},
        { 71,        "Disk not Ready"},
        { 72,      "Disk Media Error"},
        {  3,     "Unprintable error"},
        { 50,     "Unprintable error"},
        {  0,     "Unprintable error"},
        {255,     "Unprintable error"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(errorMessage(c.code), c.message) << "code=" << c.code;
    }
}

TEST(CallSiteAddress, EachCallSiteHasItsOwnFixedPair) {
    auto here = [](CallSite site = CallSite::current()) { return addressOf(site); };
    const SegmentedAddress first = here();
    const SegmentedAddress second = here();
    EXPECT_FALSE(first.segment == second.segment && first.offset == second.offset);
    for (int i = 0; i < 2; ++i) {
        const SegmentedAddress again = here();  // one call site, reached twice
        static SegmentedAddress seen = again;
        EXPECT_EQ(again.segment, seen.segment);
        EXPECT_EQ(again.offset, seen.offset);
    }
}

RunTimeError errorOf(void (*operation)()) {
    try {
        operation();
    } catch (const RunTimeError& error) {
        return error;
    }
    ADD_FAILURE() << "no run-time error";
    return {};
}

TEST(CheckedSingleArithmetic, ResultsBeyondTheLargestSingleOverflow) {
    EXPECT_EQ(checkedMultiply(3.1417f, 5.0e37f), 3.1417f * 5.0e37f);
    EXPECT_EQ(checkedAdd(kLargestSingle, 0.0f), kLargestSingle);
    EXPECT_EQ(errorOf([] { checkedMultiply(3.1417f, 5.5e37f); }).code, ErrorCode::Overflow);
    EXPECT_EQ(errorOf([] { checkedMultiply(-3.1417f, 5.5e37f); }).code, ErrorCode::Overflow);
    EXPECT_EQ(errorOf([] { checkedAdd(kLargestSingle, kLargestSingle); }).code,
              ErrorCode::Overflow);
    EXPECT_EQ(errorOf([] { checkedDivide(1.0f, 0.0f); }).code, ErrorCode::DivisionByZero);
    EXPECT_EQ(errorOf([] { checkedDivide(1.0e38f, 1.0e-3f); }).code, ErrorCode::Overflow);
}

}  // namespace
}  // namespace dishaim
