/*
 * Runs word lists through parseCommandLine and compares what comes back: a refused line has no
 * commandLine and an exact error text, an accepted one has the options as values. The refusal
 * tests walk tables of words and expected reasons, so a new message needs one more row. Tests that
 * need real files make them under gtest's temporary directory before parsing and delete them at
 * the end, or as soon as the parse has read them.
 */
#include "platform/command_line/command_line.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace dishaim {
namespace {

// The words are taken by value because argv points into them. They are gone once this returns, so
// a result must own its text rather than point into argv.
CommandLineParse parse(std::vector<std::string> words) {
    // The program name has to go in before the pointers are taken, since inserting moves the
    // strings.
    words.insert(words.begin(), "dishaim");
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    // The count includes the program name, so parse({}) passes 1.
    return parseCommandLine(static_cast<int>(argv.size()), argv.data());
}

// Each refusal names the word at fault and says what would read instead.
TEST(CommandLine, BadCommandLinesAreRefusedWithWhatWouldRead) {
    // clang-format off
    const struct {
        // The first word also labels a failing case, so a row needs at least one word.
        std::vector<std::string> words;
        const char* reason;
    } cases[] = {
        {{"--no-such-option"},
         "unknown option --no-such-option; try --help"},
        {{"--window", "extra"},
         "unexpected argument extra; dishaim takes only options (try --help)"},
        {{"--keys"},
         "--keys needs a value: a key script such as 'abc<enter>'"},
        {{"--keys-file"},
         "--keys-file needs a value: a file holding a key script"},
        {{"--dump-text"},
         "--dump-text needs a value: the file to write the screen's text to"},
        {{"--dump-png"},
         "--dump-png needs a value: the PNG file to write the screen to"},
        {{"--pictures"},
         "--pictures needs a value: the directory holding the six pictures"},
        {{"--keys", "<nope>"},
         "bad key script: unknown key name <nope>; --help lists the key names"},
        {{"--keys-file", "/no/such/file"},
         "cannot read the key file /no/such/file: No such file or directory"},
    };
    // clang-format on
    for (const auto& c : cases) {
        // A failed expectation doesn't stop the loop, so one run shows each row that differs.
        const CommandLineParse result = parse(c.words);
        EXPECT_FALSE(result.commandLine) << c.words[0];
        EXPECT_EQ(result.error, c.reason) << c.words[0];
    }
}

TEST(CommandLine, OptionsAreTakenOver) {
    // The key script is kept as typed: "<enter>" stays seven characters of text here.
    const CommandLineParse result = parse({"--headless", "--keys", "ab<enter>", "--dump-text",
                                           "out.txt", "--pictures", "pics", "--mute"});
    // Stops the test on a refusal, because the next line dereferences the optional.
    ASSERT_TRUE(result.commandLine) << result.error;
    const CommandLine& line = *result.commandLine;
    EXPECT_EQ(line.frontEnd, FrontEndChoice::headless);
    EXPECT_EQ(line.keyScript, "ab<enter>");
    EXPECT_EQ(line.dumpTextPath, "out.txt");
    // A dump that wasn't asked for stays an empty optional.
    EXPECT_FALSE(line.dumpPngPath);
    EXPECT_TRUE(line.mute);
    // A directory given with --pictures is the whole list; the default places aren't added to it.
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
    // readlink writes no terminating zero and returns the byte count, so the string below is built
    // from that length.
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    // A failure gives -1, which would turn into a huge size in the cast below.
    ASSERT_GT(length, 0);
    std::string executable(buffer, static_cast<std::size_t>(length));
    const std::string directory = executable.substr(0, executable.find_last_of('/'));
    // The order is checked as well as the places, and as plain text: the "/../" must come back
    // unresolved.
    EXPECT_EQ(directories, (std::vector<std::string>{"", directory + "/pictures",
                                                     directory + "/../share/dishaim/pictures"}));
}

TEST(CommandLine, AKeyFileMayBeSplitOverLines) {
    const std::string path = ::testing::TempDir() + "/dishaim_keys.txt";
    {
        // Binary mode keeps the "\r\n" as written, and the inner scope closes the file so that its
        // bytes are on disk before the parse.
        std::ofstream out(path, std::ios::binary);
        // Line breaks of both kinds are dropped and don't count as Enter: "abc",
        // "<enter>99<enter>" and "W<enter>" join into one script.
        out << "abc\n<enter>99<enter>\r\nW<enter>\n";
    }
    const CommandLineParse result = parse({"--keys-file", path});
    // Removed before the assertions, so a failing one leaves no file behind; the script is already
    // in the result.
    std::remove(path.c_str());
    ASSERT_TRUE(result.commandLine) << result.error;
    EXPECT_EQ(result.commandLine->keyScript, "abc<enter>99<enter>W<enter>");
}

// Every option is taken once; two that choose one thing, or one file for both dumps, are refused
// too, as they would leave one value unseen or one dump overwriting the other.
TEST(CommandLine, OptionsAreTakenOnce) {
    const std::string dumps = ::testing::TempDir() + "/dishaim_dumps";
    // The directory must exist for the last row, where "/../dishaim_dumps/./a" and "/a" are found
    // to be one file; the file itself is never made.
    std::filesystem::create_directories(dumps);
    // clang-format off
    const struct {
        // The first row's "<nope>" is a bad script too, yet the repeat is what gets reported. "-h"
        // counts as "--help", and a clash of two paths echoes the second as typed.
        std::vector<std::string> words;
        std::string reason;
    } cases[] = {
        {{"--keys", "<nope>", "--keys", "abc"}, "--keys is given twice; give it once"},
        {{"--mute", "--mute"},                  "--mute is given twice; give it once"},
        {{"-h", "--help"},                      "--help is given twice; give it once"},
        {{"--headless", "--window"},
         "--headless and --window each choose the front-end; give one of them"},
        {{"--keys", "abc", "--keys-file", "k"},
         "--keys and --keys-file each choose the key script; give one of them"},
        {{"--dump-text", dumps + "/a", "--dump-png", dumps + "/a"},
         "--dump-text and --dump-png name the same file " + dumps + "/a; give each dump its own"},
        {{"--dump-text", dumps + "/a", "--dump-png", dumps + "/../dishaim_dumps/./a"},
         "--dump-text and --dump-png name the same file " + dumps +
             "/../dishaim_dumps/./a; give each dump its own"},
    };
    // clang-format on
    for (const auto& c : cases) {
        const CommandLineParse result = parse(c.words);
        EXPECT_FALSE(result.commandLine) << c.words[0];
        EXPECT_EQ(result.error, c.reason) << c.words[0];
    }
    std::filesystem::remove_all(dumps);
}

// A key file is read without waiting and within its limit; what is no key file, or too large to
// be one, is refused with the reason, and echoed input is cut to a readable length.
TEST(CommandLine, KeyFilesAreReadWithinBoundsAndEchoesAreShort) {
    // Opening a FIFO for reading normally blocks until a writer comes, so a parser that did so
    // would hang here.
    const std::string fifo = ::testing::TempDir() + "/dishaim_keys.fifo";
    const std::string large = ::testing::TempDir() + "/dishaim_keys.large";
    ::mkfifo(fifo.c_str(), 0600);
    // resize_file needs an existing file, so an empty one is made first.
    std::ofstream(large).close();
    // One byte over the limit, the smallest size that is refused.
    std::filesystem::resize_file(large, kMostKeyFileBytes + 1);
    // 1 << 20 is 1048576 characters. Echoes keep 40: the key name shows 40 x's, while the option
    // shows "--" and 38, its count of 1048578 including the dashes.
    const std::string longName(1 << 20, 'x');
    // clang-format off
    const struct {
        std::vector<std::string> words;
        std::string reason;
    } cases[] = {
        {{"--keys-file", fifo},
         "cannot read the key file " + fifo + ": it is a FIFO, not a regular file"},
        {{"--keys-file", "/dev/zero"},
         "cannot read the key file /dev/zero: it is a character device, not a regular file"},
        {{"--keys-file", large},
         "cannot read the key file " + large + ": it is larger than 16 MB, the most that is read"},
        {{"--keys", "<" + longName + ">"},
         "bad key script: unknown key name <" + std::string(40, 'x') +
             "...(1048576 bytes)>; --help lists the key names"},
        {{"--" + longName},
         "unknown option --" + std::string(38, 'x') + "...(1048578 bytes); try --help"},
    };
    // clang-format on
    for (const auto& c : cases) {
        const CommandLineParse result = parse(c.words);
        EXPECT_FALSE(result.commandLine) << c.words[0];
        EXPECT_EQ(result.error, c.reason) << c.words[0];
    }
    std::remove(fifo.c_str());
    std::remove(large.c_str());
}

}  // namespace
}  // namespace dishaim
