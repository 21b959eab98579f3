// The command line of `dishaim`, shared by every front-end.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace dishaim {

enum class FrontEndChoice { automatic, window, terminal, headless };

struct CommandLine {
    FrontEndChoice frontEnd = FrontEndChoice::automatic;
    std::optional<std::string> keyScript;     // --keys SCRIPT (or the contents of --keys-file)
    std::optional<std::string> dumpTextPath;  // --dump-text FILE
    std::optional<std::string> dumpPngPath;   // --dump-png FILE
    std::optional<std::string> picturesDir;   // --pictures DIR: the only place looked in
    bool mute = false;                        // --mute
    bool help = false;                        // --help
    bool version = false;                     // --version
    std::string executablePath;               // argv[0], to find the installed pictures
};

struct CommandLineParse {
    std::optional<CommandLine> commandLine;
    std::string error;  // set when the command line is bad
};

// The largest key file read: far beyond any script a person writes, small enough to hold.
inline constexpr std::size_t kMostKeyFileBytes = std::size_t{16} << 20;

// Reads the command line. Every option is taken once: a repeated option, two front-ends, both
// --keys and --keys-file, or one file for both dumps is refused, as is an unknown word.
CommandLineParse parseCommandLine(int argc, char** argv);

// The text of --help.
std::string helpText();

// The line --version prints: the program's name and version.
std::string versionText();

// Where the pictures are looked for: --pictures alone, or the current directory and then the
// places beside the executable (see picturePlacesBeside).
std::vector<std::string> pictureDirectories(const CommandLine& commandLine);

// The directory of the running executable (`argv0` only where the system cannot say).
std::string directoryOfExecutable(const std::string& argv0);

// The pictures' places for an executable in `executableDirectory`: its `pictures` subdirectory
// (a built tree), then `../share/dishaim/pictures` from it (an installed tree, whatever its
// prefix).
std::vector<std::string> picturePlacesBeside(const std::string& executableDirectory);

}  // namespace dishaim
