// The program's files at their edges: a file replaced whole or not at all, a file read without
// blocking and within its limit, echoed input made readable.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/command_line/shown_input.h"
#include "platform/files/bounded_file_reader.h"
#include "platform/files/whole_file_writer.h"

namespace dishaim {
namespace {

namespace fs = std::filesystem;

class ScratchDirectory {
  public:
    ScratchDirectory() {
        std::string pattern = (fs::temp_directory_path() / "dishaim-files-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~ScratchDirectory() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }
    // The names in the directory, to show that nothing was left behind.
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(path_)) {
            found.push_back(entry.path().filename().string());
        }
        std::sort(found.begin(), found.end());
        return found;
    }

  private:
    std::string path_;
};

std::string contentsOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::string& path, const std::string& contents) {
    std::ofstream(path, std::ios::binary) << contents;
}

TEST(WholeFileWriter, ReplacesTheFileAndKeepsItsPermissionsLeavingNothingElse) {
    const ScratchDirectory scratch;
    EXPECT_EQ(writeWholeFile(scratch / "dump.txt", "first"), std::nullopt);
    EXPECT_EQ(contentsOf(scratch / "dump.txt"), "first");
    ::chmod((scratch / "dump.txt").c_str(), 0640);
    EXPECT_EQ(writeWholeFile(scratch / "dump.txt", "second, longer"), std::nullopt);
    EXPECT_EQ(contentsOf(scratch / "dump.txt"), "second, longer");
    struct stat info = {};
    ASSERT_EQ(::stat((scratch / "dump.txt").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(scratch.names(), std::vector<std::string>{"dump.txt"});
}

TEST(WholeFileWriter, FollowsASymbolicLinkToTheFileItNames) {
    const ScratchDirectory scratch;
    fs::create_directory(scratch / "real");
    writeFile(scratch / "real/dump.txt", "old");
    fs::create_symlink("real/dump.txt", scratch / "link.txt");
    EXPECT_EQ(writeWholeFile(scratch / "link.txt", "new"), std::nullopt);
    EXPECT_TRUE(fs::is_symlink(scratch / "link.txt"));
    EXPECT_EQ(contentsOf(scratch / "real/dump.txt"), "new");
}

// A path that is no regular file is refused with what it is; one that cannot be made, with the
// system's reason; either way nothing is left behind and an earlier file stays as it was.
TEST(WholeFileWriter, RefusesWhatIsNoRegularFileAndNamesEveryReason) {
    const ScratchDirectory scratch;
    fs::create_directory(scratch / "directory");
    ASSERT_EQ(::mkfifo((scratch / "fifo").c_str(), 0600), 0);
    fs::create_symlink("loop", scratch / "loop");
    // clang-format off
    const struct {
        std::string path;
        std::string message;
    } cases[] = {
        {scratch / "directory",
         "cannot write " + (scratch / "directory") + ": it is a directory"},
        {scratch / "fifo",
         "cannot write " + (scratch / "fifo") + ": it is a FIFO, not a regular file"},
        {"/dev/full",
         "cannot write /dev/full: it is a character device, not a regular file"},
        {scratch / "no/such/dump.txt",
         "cannot write " + (scratch / "no/such/dump.txt") + ": No such file or directory"},
        {scratch / "loop",
         "cannot write " + (scratch / "loop") + ": Too many levels of symbolic links"},
    };
    // clang-format on
    for (const auto& c : cases) {
        EXPECT_EQ(writeWholeFile(c.path, "text"), c.message) << c.path;
    }
    EXPECT_EQ(scratch.names(), (std::vector<std::string>{"directory", "fifo", "loop"}));
}

TEST(BoundedFileReader, ReadsAWholeFileWithinItsLimitAndNoMore) {
    const ScratchDirectory scratch;
    writeFile(scratch / "ten", "0123456789");
    writeFile(scratch / "empty", "");
    EXPECT_EQ(readBoundedFile(scratch / "ten", 10).contents, "0123456789");
    EXPECT_EQ(readBoundedFile(scratch / "empty", 10).contents, "");
    const BoundedRead tooLarge = readBoundedFile(scratch / "ten", 9);
    EXPECT_EQ(tooLarge.contents, std::nullopt);
    EXPECT_EQ(tooLarge.problem, BoundedRead::Problem::tooLarge);
    EXPECT_EQ(tooLarge.reason, "it is larger than 9 bytes, the most that is read");
    EXPECT_EQ(sizeText(16 << 20), "16 MB");
    EXPECT_EQ(sizeText(4 << 10), "4 KB");
}

// A FIFO with no writer, a device that never ends and a directory are refused at once, without
// a read; a missing file is told from one that exists.
TEST(BoundedFileReader, RefusesWhatIsNoRegularFileWithoutWaiting) {
    const ScratchDirectory scratch;
    ASSERT_EQ(::mkfifo((scratch / "fifo").c_str(), 0600), 0);
    // clang-format off
    const struct {
        std::string path;
        BoundedRead::Problem problem;
        std::string reason;
    } cases[] = {
        {scratch / "fifo",   BoundedRead::Problem::notRegular, "it is a FIFO, not a regular file"},
        {"/dev/zero",        BoundedRead::Problem::notRegular,
                             "it is a character device, not a regular file"},
        {scratch / "",       BoundedRead::Problem::notRegular, "it is a directory"},
        {scratch / "none",   BoundedRead::Problem::missing,    "No such file or directory"},
        {scratch / "none/x", BoundedRead::Problem::missing,    "No such file or directory"},
    };
    // clang-format on
    for (const auto& c : cases) {
        const BoundedRead read = readBoundedFile(c.path, 1 << 20);
        EXPECT_EQ(read.contents, std::nullopt) << c.path;
        EXPECT_EQ(read.problem, c.problem) << c.path;
        EXPECT_EQ(read.reason, c.reason) << c.path;
    }
}

TEST(ShownInput, CutsLongInputAndEscapesControlCharacters) {
    const std::string forty(40, 'x');
    std::string accents;  // forty characters of two bytes each
    for (int i = 0; i < 40; ++i) accents += "\xc3\xa9";
    // clang-format off
    const struct {
        std::string input;
        std::string shown;
    } cases[] = {
        {"<nope>",                   "<nope>"},
        {forty,                      forty},
        {forty + "y",                forty + "...(41 bytes)"},
        {std::string(1 << 20, 'a'),  std::string(40, 'a') + "...(1048576 bytes)"},
        {"a\x1b[2Jb\n\x7f",          "a\\x1B[2Jb\\x0A\\x7F"},
        // Cut between characters, never inside one.
        {accents + "\xc3\xa9",       accents + "...(82 bytes)"},
    };
    // clang-format on
    for (const auto& c : cases) EXPECT_EQ(shownInput(c.input), c.shown) << c.input.substr(0, 50);
}

}  // namespace
}  // namespace dishaim
