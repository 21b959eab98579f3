#include "platform/command_line/command_line.h"

#include <gtest/gtest.h>
#include <unistd.h>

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

// Each refusal names the word at fault and says what would read instead.
TEST(CommandLine, BadCommandLinesAreRefusedWithWhatWouldRead) {
    const struct {
        std::vector<std::string> words;
        const char* reason;
    } cases[] = {
        {            {"--no-such-option"},"unknown option --no-such-option; try --help"                                          },
        {           {"--window", "extra"},
         "unexpected argument extra; dishaim takes only options (try --help)"                                 },
        {                      {"--keys"},           "--keys needs a value: a key script such as 'abc<enter>'"},
        {                 {"--keys-file"},            "--keys-file needs a value: a file holding a key script"},
        {                 {"--dump-text"}, "--dump-text needs a value: the file to write the screen's text to"},
        {                  {"--dump-png"},     "--dump-png needs a value: the PNG file to write the screen to"},
        {                  {"--pictures"},  "--pictures needs a value: the directory holding the six pictures"},
        {            {"--keys", "<nope>"},
         "bad key script: unknown key name <nope>; --help lists the key names"                                },
        {{"--keys-file", "/no/such/file"},
         "cannot read the key file /no/such/file: No such file or directory"                                  },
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

TEST(CommandLine, VersionIsAnOptionOfItsOwn) {
    const CommandLineParse result = parse({"--version"});
    ASSERT_TRUE(result.commandLine) << result.error;
    EXPECT_TRUE(result.commandLine->version);
    EXPECT_FALSE(result.commandLine->help);
}

TEST(CommandLine, PicturesAreLookedForHereFirstThenBesideTheProgram) {
    const CommandLineParse result = parse({});
    ASSERT_TRUE(result.commandLine);
    const auto directories = pictureDirectories(*result.commandLine);
    // The running executable (this test) is the one whose places are used.
    char buffer[4096];
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    ASSERT_GT(length, 0);
    std::string executable(buffer, static_cast<std::size_t>(length));
    const std::string directory = executable.substr(0, executable.find_last_of('/'));
    EXPECT_EQ(directories, (std::vector<std::string>{"", directory + "/pictures",
                                                     directory + "/../share/dishaim/pictures"}));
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
