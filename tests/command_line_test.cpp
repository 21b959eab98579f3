#include "platform/common/command_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace dishaim {
namespace {

CommandLineParse parse(std::vector<std::string> words) {
    words.insert(words.begin(), "dishaim");
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    return parseCommandLine(static_cast<int>(argv.size()), argv.data());
}

TEST(CommandLine, BadCommandLinesAreRefusedWithAReason) {
    const struct {
        std::vector<std::string> words;
        const char* reason;
    } cases[] = {
        {            {"--no-such-option"},         "unknown option --no-such-option"},
        {                      {"--keys"},                    "--keys needs a value"},
        {                  {"--dump-png"},                "--dump-png needs a value"},
        {            {"--keys", "<nope>"}, "bad key script: unknown key name <nope>"},
        {{"--keys-file", "/no/such/file"},  "cannot read the key file /no/such/file"},
    };
    for (const auto& c : cases) {
        const CommandLineParse result = parse(c.words);
        EXPECT_FALSE(result.commandLine) << c.words[0];
        EXPECT_EQ(result.error, c.reason) << c.words[0];
    }
}

TEST(CommandLine, OptionsAreTakenOver) {
    const CommandLineParse result = parse({"--headless", "--keys", "ab<enter>", "--dump-text",
                                           "out.txt", "--pictures", "pics", "--mute"});
    ASSERT_TRUE(result.commandLine) << result.error;
    const CommandLine& line = *result.commandLine;
    EXPECT_EQ(line.frontEnd, FrontEndChoice::headless);
    EXPECT_EQ(line.keyScript, "ab<enter>");
    EXPECT_EQ(line.dumpTextPath, "out.txt");
    EXPECT_FALSE(line.dumpPngPath);
    EXPECT_TRUE(line.mute);
    EXPECT_EQ(pictureDirectories(line), std::vector<std::string>{"pics"});
}

TEST(CommandLine, PicturesAreLookedForHereFirstThenBesideTheProgram) {
    const CommandLineParse result = parse({});
    ASSERT_TRUE(result.commandLine);
    const auto directories = pictureDirectories(*result.commandLine);
    ASSERT_EQ(directories.size(), 2u);
    EXPECT_EQ(directories[0], "");
    EXPECT_TRUE(directories[1].ends_with("/pictures")) << directories[1];
}

TEST(CommandLine, AKeyFileMayBeSplitOverLines) {
    const std::string path = ::testing::TempDir() + "/dishaim_keys.txt";
    {
        std::ofstream out(path, std::ios::binary);
        out << "abc\n<enter>99<enter>\r\nW<enter>\n";
    }
    const CommandLineParse result = parse({"--keys-file", path});
    std::remove(path.c_str());
    ASSERT_TRUE(result.commandLine) << result.error;
    EXPECT_EQ(result.commandLine->keyScript, "abc<enter>99<enter>W<enter>");
}

}  // namespace
}  // namespace dishaim
