// The text a row is written into: pieces and room made ahead keep every byte written before them
// as it grows, and a cleared or truncated text writes on from where it was cut.
#include <gtest/gtest.h>

#include <string>

#include "platform/aim/text_buffer.h"

namespace dishaim {
namespace {

TEST(TextBuffer, GrowingKeepsWhatWasWritten) {
    TextBuffer text(16);
    std::string expected;
    for (int i = 0; i < 500; ++i) {
        const std::string piece = std::to_string(i) + (i % 7 == 0 ? "," : "");
        text += piece;
        text += ';';
        expected += piece + ";";
        // A number's room asked for, far more than it takes.
        char* at = text.room(300);
        at[0] = 'n';
        at[1] = static_cast<char>('0' + i % 10);
        text.commit(at + 2);
        expected += "n" + std::to_string(i % 10);
    }
    EXPECT_EQ(text.view(), expected);
    EXPECT_EQ(text.size(), expected.size());
}

TEST(TextBuffer, TruncatedOrClearedItWritesOnFromTheCut) {
    TextBuffer text(8);
    text += "\"station\": {";
    const std::size_t cut = text.size() - 1;
    text += "}";
    text.truncate(cut);
    text += "null";
    EXPECT_EQ(text.view(), "\"station\": null");
    text.truncate(1000);
    EXPECT_EQ(text.view(), "\"station\": null");
    text.clear();
    text += "row";
    EXPECT_EQ(text.view(), "row");
}

}  // namespace
}  // namespace dishaim
