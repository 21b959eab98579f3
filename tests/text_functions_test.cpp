/*
 * Checks four text helpers that build or take apart strings by character code. Results are
 * compared byte by byte, including codes 0 and 129 and above, where C strings and signed chars
 * would mislead. Calls with arguments out of range must raise an error, which errorOf turns into a
 * value that can be compared.
 */
#include "console/text_functions.h"

#include <gtest/gtest.h>

#include <functional>

#include "console/errors.h"
#include "support/raised_error.h"
#include "support/test_call_site.h"

namespace dishaim {
namespace {

using testing::errorOf;

TEST(TextFunctions, TheBlowUpBanner) {
    const std::string banner = charText(124, testing::kTestSite) +
                               repeatedText(38, 129, testing::kTestSite) +
                               charText(124, testing::kTestSite);
    // The size, 1 + 38 + 1, is asserted because the loop below indexes up to position 38 and must
    // not run past a shorter string.
    ASSERT_EQ(banner.size(), 40u);
    EXPECT_EQ(banner.front(), '|');
    EXPECT_EQ(banner.back(), '|');
    for (std::size_t i = 1; i < 39; ++i) {
        // Where char is signed, the stored byte 129 reads as -127, so it is made unsigned before
        // the comparison.
        EXPECT_EQ(static_cast<unsigned char>(banner[i]), 129u) << "position " << i;
    }
}

TEST(TextFunctions, BuildersAndSelectors) {
    EXPECT_EQ(charText(0, testing::kTestSite), std::string(1, '\0'));
    EXPECT_EQ(charText(255, testing::kTestSite), "\xFF");
    EXPECT_EQ(repeatedText(0, 65, testing::kTestSite), "");
    EXPECT_EQ(repeatedText(3, 'y', testing::kTestSite), "yyy");

    struct RightCase {
        const char* text;
        int count;
        const char* right;
    };
    // clang-format off
    const RightCase rights[] = {
        {"ABC", 0, ""},
        {"ABC", 1, "C"},
        {"ABC", 2, "BC"},
        {"ABC", 3, "ABC"},
        {"ABC", 9, "ABC"},
        {"",    1, ""},
    };
    // clang-format on
    for (const auto& c : rights) {
        EXPECT_EQ(rightText(c.text, c.count, testing::kTestSite), c.right)
            << c.text << " " << c.count;
    }
    // A key string of an extended key: code 0, then the scan code.
    const std::string upKey("\0H", 2);
    // The last character is 'H', code 72. charCode reads just the first byte, so the whole key
    // string gives 0; an empty text raises an error instead, which keeps the two apart.
    EXPECT_EQ(charCode(rightText(upKey, 1, testing::kTestSite), testing::kTestSite), 72);
    EXPECT_EQ(charCode(upKey, testing::kTestSite), 0);
    EXPECT_EQ(charCode("\xE0", testing::kTestSite), 224);
}

TEST(TextFunctions, BadArgumentsAreIllegalFunctionCalls) {
    struct Case {
        const char* what;
        std::function<void()> call;
    };
    // clang-format off
    const Case cases[] = {
        {"charText 256",               [] { charText(256, testing::kTestSite); }},
        {"charText -1",                [] { charText(-1, testing::kTestSite); }},
        {"repeatedText count -1",      [] { repeatedText(-1, 65, testing::kTestSite); }},
        {"repeatedText code 256",      [] { repeatedText(2, 256, testing::kTestSite); }},
        {"rightText count -1",         [] { rightText("ABC", -1, testing::kTestSite); }},
        {"charCode of the empty text", [] { charCode("", testing::kTestSite); }},
    };
    // clang-format on
    for (const auto& c : cases) {
        EXPECT_EQ(errorOf(c.call), ErrorCode::IllegalFunctionCall) << c.what;
    }
}

}  // namespace
}  // namespace dishaim
