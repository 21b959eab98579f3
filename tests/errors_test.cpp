#include "console/errors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <string>
#include <string_view>

#include "console/single_arithmetic.h"
#include "support/screen_rows.h"
#include "support/test_call_site.h"
#include "support/test_run.h"

namespace dishaim {
namespace {

TEST(ErrorMessages, EveryNumberHasItsExactMessageInTheReport) {
    // The 29 numbers with a message, and numbers without one: the reserved 3, 4, 19, 20 and 50
    // and others outside the list. Each raised in a run, as the report shows it: the message, " at
    // address ", the segment and the offset in four upper-case hexadecimal digits each, on a
    // row of its own below the cursor's row.
    // clang-format off
    const struct {
        int code;
        const char* message;
    } cases[] = {
        {  2, "Syntax error"},
        {  5, "Illegal function call"},
        {  6, "Overflow"},
        {  7, "Out of memory"},
        {  9, "Subscript out of range"},
        { 11, "Division by zero"},
        { 13, "Type mismatch"},
        { 14, "Out of string space"},
        { 16, "String formula too complex"},
        { 24, "Device Timeout"},
        { 25, "Device Fault"},
        { 27, "Out of Paper"},
        { 51, "Internal error"},
        { 52, "Bad file number"},
        { 53, "File not found"},
        { 54, "Bad file mode"},
        { 55, "File already open"},
        { 57, "Device I/O Error"},
        { 58, "File already exists"},
        { 61, "Disk full"},
        { 62, "Input past end"},
        { 63, "Bad record number"},
        { 64, "Bad file name"},
        { 67, "Too many files"},
        { 68, "Device Unavailable"},
        { 69, "Communication buffer overflow"},
        { 70, "Disk Write Protect"},
        { 71, "Disk not Ready"},
        { 72, "Disk Media Error"},
        {  3, "Unprintable error"},
        {  4, "Unprintable error"},
        { 19, "Unprintable error"},
        { 20, "Unprintable error"},
        { 50, "Unprintable error"},
        {  0, "Unprintable error"},
        { 73, "Unprintable error"},
        {255, "Unprintable error"},
    };
    // clang-format on
    const std::regex address(" at address [0-9A-F]{4}:[0-9A-F]{4}");
    for (const auto& c : cases) {
        EXPECT_EQ(errorMessage(c.code), c.message) << "code=" << c.code;
        const int code = c.code;
        testing::TestRun run([code](Console&, ProgramState&) -> Task<> {
            raiseError(static_cast<ErrorCode>(code), testing::kTestSite);
            co_return;
        });
        const RunOutcome outcome = run.run();
        EXPECT_EQ(outcome.kind, EndKind::runTimeError) << "code=" << code;
        const std::string& report = outcome.report;
        const std::size_t length = std::string_view(c.message).size();
        EXPECT_EQ(report.substr(0, length), c.message) << "code=" << code;
        EXPECT_TRUE(std::regex_match(report.substr(std::min(length, report.size())), address))
            << "code=" << code << ": " << report;
        EXPECT_EQ(testing::rowText(run.session.screen(), 2), report) << "code=" << code;
    }
}

TEST(ErrorMessages, TheListGivesEveryNumberItsMessageOnce) {
    // The enum and the messages come from one list: every number in it is there once, with a
    // message of its own that `errorMessage` gives back; every number outside it (0-255) is
    // unprintable.
    std::set<int> numbers;
    std::set<std::string_view> messages;
    for (const RunTimeErrorEntry& entry : runTimeErrors()) {
        const int number = static_cast<int>(entry.code);
        EXPECT_TRUE(numbers.insert(number).second) << "number " << number << " twice";
        EXPECT_TRUE(messages.insert(entry.message).second) << entry.message << " twice";
        EXPECT_FALSE(entry.message.empty()) << "number " << number;
        EXPECT_EQ(errorMessage(number), entry.message) << "number " << number;
    }
    for (int number = 0; number <= 255; ++number) {
        if (numbers.contains(number)) continue;
        EXPECT_EQ(errorMessage(number), "Unprintable error") << "number " << number;
    }
    // The names the program raises stand for the numbers the reports are known by.
    EXPECT_EQ(static_cast<int>(ErrorCode::IllegalFunctionCall), 5);
    EXPECT_EQ(static_cast<int>(ErrorCode::Overflow), 6);
    EXPECT_EQ(static_cast<int>(ErrorCode::DivisionByZero), 11);
    EXPECT_EQ(static_cast<int>(ErrorCode::FileNotFound), 53);
    EXPECT_EQ(static_cast<int>(ErrorCode::DiskMediaError), 72);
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
    EXPECT_EQ(checkedMultiply(3.1417f, 5.0e37f, testing::kTestSite), 3.1417f * 5.0e37f);
    EXPECT_EQ(checkedAdd(kLargestSingle, 0.0f, testing::kTestSite), kLargestSingle);
    EXPECT_EQ(errorOf([] { checkedMultiply(3.1417f, 5.5e37f, testing::kTestSite); }).code,
              ErrorCode::Overflow);
    EXPECT_EQ(errorOf([] { checkedMultiply(-3.1417f, 5.5e37f, testing::kTestSite); }).code,
              ErrorCode::Overflow);
    EXPECT_EQ(errorOf([] { checkedAdd(kLargestSingle, kLargestSingle, testing::kTestSite); }).code,
              ErrorCode::Overflow);
    EXPECT_EQ(errorOf([] { checkedDivide(1.0f, 0.0f, testing::kTestSite); }).code,
              ErrorCode::DivisionByZero);
    EXPECT_EQ(errorOf([] { checkedDivide(1.0e38f, 1.0e-3f, testing::kTestSite); }).code,
              ErrorCode::Overflow);
}

}  // namespace
}  // namespace dishaim
