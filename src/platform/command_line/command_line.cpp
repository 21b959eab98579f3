/*
 * Turns the words of argv into a CommandLine or into one error line, and works out where pictures
 * are looked for. parseCommandLine goes over the words once, stops at the first one it refuses,
 * and checks what depends on the whole line, the two dump paths and the key script, after the
 * loop. It prints nothing: --help and --version only set flags for the caller to read.
 * pictureDirectories works on the parsed result and needs executablePath only when --pictures was
 * not given.
 */
#include "platform/command_line/command_line.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string_view>

#include "platform/command_line/key_script.h"
#include "platform/command_line/shown_input.h"
#include "platform/command_line/version.h"
#include "platform/files/bounded_file_reader.h"

namespace dishaim {

// The system's link to the running program gives its full path even when argv[0] is a bare name
// found through PATH, so argv0 is used only when the link cannot be read.
std::string directoryOfExecutable(const std::string& argv0) {
    std::string path;
    char buffer[4096];
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    // readlink writes no terminating zero, so the path is built from the returned length; -1 means
    // failure.
    if (length > 0) {
        path.assign(buffer, static_cast<std::size_t>(length));
    } else {
        path = argv0;
    }
    const auto slash = path.find_last_of('/');
    // "/usr/bin/dishaim" gives "/usr/bin", and a bare "dishaim" gives ".". A program directly
    // under the root gives an empty string, to which "/pictures" can still be added.
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

namespace {

// What each option's value is, for the message when it is missing.
std::string_view valueDescription(std::string_view option) {
    if (option == "--keys") return "a key script such as 'abc<enter>'";
    if (option == "--keys-file") return "a file holding a key script";
    if (option == "--dump-text") return "the file to write the screen's text to";
    if (option == "--dump-png") return "the PNG file to write the screen to";
    // Reached for --pictures, the one other option that takes a value. A new option with a value
    // needs its own line above, or its message would speak of pictures.
    return "the directory holding the six pictures";
}

// Takes whole words only, so "--key" is no option. "-h" is absent because parseCommandLine
// rewrites it first. A new option must be added here as well as to the branches there, or it is
// refused as unknown before they are reached.
bool isOption(std::string_view word) {
    for (std::string_view known :
         {"--help", "--version", "--headless", "--terminal", "--window", "--mute", "--keys",
          "--keys-file", "--dump-text", "--dump-png", "--pictures"}) {
        if (word == known) return true;
    }
    return false;
}

}  // namespace

// The key names listed here have to agree with those eventOfName takes, since the message for a
// bad key script sends the user to this text.
std::string helpText() {
    return "usage: dishaim [options]\n"
           "       dishaim aim ...     today's figures for an installer: compass heading, LNB\n"
           "                           skew, a station by ZIP code or place (dishaim aim --help)\n"
           "Aims a satellite dish: place the earth station on the map, give the satellite's\n"
           "longitude, read the azimuth and elevation.\n"
           "\n"
           "front-ends (the default is the window when a display is there, else the terminal):\n"
           "  --window             the desktop window\n"
           "  --terminal           the text terminal this was started from\n"
           "  --headless           no screen; keys come from --keys or --keys-file\n"
           "options:\n"
           "  --keys SCRIPT        keys typed ahead: characters, and <enter> <esc> <bksp> <tab>\n"
           "                       <up> <down> <left> <right> <home> <end> <pgup> <pgdn> <ins>\n"
           "                       <del> <f1>..<f10> <ctrl-a>..<ctrl-z> <alt-a>..<alt-z>\n"
           "                       <ctrl-left> <ctrl-right> <ctrl-end> <ctrl-pgdn> <ctrl-home>\n"
           "                       <break> <lt>, and <idle>: no key for one poll, so the\n"
           "                       program makes one idle pass (the map prints its readouts)\n"
           "  --keys-file FILE     the key script from a file (its line breaks are no keys)\n"
           "  --dump-text FILE     at the end, the screen as 25 lines of UTF-8 text\n"
           "  --dump-png FILE      at the end, the screen as a 640x400 PNG\n"
           "  --pictures DIR       look for the pictures only in DIR\n"
           "  --mute               no sound\n"
           "  --version            the version\n"
           "  --help               this text\n"
           "exit status: 0 orderly end, 1 run-time error, lost display or a dump or standard\n"
           "output not written, 2 bad command line or no screen, 3 headless key script used up,\n"
           "130 break, 128+n signal n\n";
}

namespace {

// The key script in `path`, with its line breaks taken out, into `script`; the error line when
// it cannot be read.
std::optional<std::string> readKeyFile(const std::string& path, std::string& script) {
    // The limit passed is 16 << 20 = 16777216 bytes. Without contents, the reader's reason goes
    // into the error line and `script` stays as it was.
    BoundedRead read = readBoundedFile(path, kMostKeyFileBytes);
    if (!read.contents) return "cannot read the key file " + path + ": " + read.reason;
    // A script may be split over lines: Enter is <enter>, a line break is no key.
    script = std::move(*read.contents);
    // Carriage returns go too, so a file with CRLF line ends gives the same script. This happens
    // before parsing, so a key name split over two lines is joined again.
    std::erase_if(script, [](char c) { return c == '\n' || c == '\r'; });
    return std::nullopt;
}

// Whether two paths name one file: the same path once links and dots are resolved, or, for files
// that exist, the same file by its device and number.
bool sameFile(const std::string& a, const std::string& b) {
    // Errors are collected here instead of thrown, as dump files need not exist yet.
    std::error_code ignored;
    const auto resolved = [&ignored](const std::string& path) {
        // Made absolute first, so that "out.txt" and its full path compare equal even when the
        // file is not there yet.
        return std::filesystem::weakly_canonical(std::filesystem::absolute(path, ignored), ignored);
    };
    if (resolved(a) == resolved(b)) return true;
    struct stat first = {};
    struct stat second = {};
    // Catches what the paths cannot show, such as two hard links to one file. If either file does
    // not exist, stat fails and the answer is no.
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// A refusal carries no CommandLine at all, so nothing half-read can reach the caller.
CommandLineParse refused(std::string error) {
    return {std::nullopt, std::move(error)};
}

}  // namespace

CommandLineParse parseCommandLine(int argc, char** argv) {
    CommandLine line;
    // argc may be 0, and argv[0] is then null, from which no string may be built.
    line.executablePath = argc > 0 ? argv[0] : "dishaim";
    // Views are enough here: each points into argv or at the literal "--help", and both outlive
    // the loop.
    std::set<std::string_view> given;
    std::optional<std::string_view> frontEndOption;
    std::optional<std::string_view> scriptOption;
    for (int i = 1; i < argc; ++i) {
        std::string_view option = argv[i];
        // Rewritten before the check for repeats, so "-h --help" is refused as --help given twice.
        if (option == "-h") option = "--help";
        // Moves `i` on to the value, so the loop does not read it as an option. The next word is
        // taken whatever it looks like: after "--keys --mute" the script is "--mute" and the sound
        // stays on.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string(argv[++i]);
        };
        auto missing = [&]() {
            return refused(std::string(option) +
                           " needs a value: " + std::string(valueDescription(option)));
        };
        if (option.starts_with("-") && !isOption(option)) {
            return refused("unknown option " + shownInput(option) + "; try --help");
        }
        // An empty argument ends up here too, as it does not start with "-".
        if (!option.starts_with("-")) {
            return refused("unexpected argument " + shownInput(option) +
                           "; dishaim takes only options (try --help)");
        }
        // insert reports false when the option is already in the set. Values never get here, so a
        // value that looks like an earlier option is no repeat.
        if (!given.insert(option).second) {
            return refused(std::string(option) + " is given twice; give it once");
        }
        // Two choices where one is taken: which one was meant cannot be told.
        auto oneOf = [option](std::optional<std::string_view>& taken,
                              std::string_view what) -> std::optional<std::string> {
            // `taken` holds the earlier option of the group, so the message names both in the
            // order given: "--window and --terminal each choose the front-end; give one of them".
            if (taken) {
                return std::string(*taken) + " and " + std::string(option) + " each choose " +
                       std::string(what) + "; give one of them";
            }
            taken = option;
            return std::nullopt;
        };
        if (option == "--help") {
            line.help = true;
        } else if (option == "--version") {
            line.version = true;
        } else if (option == "--headless" || option == "--terminal" || option == "--window") {
            // The check comes before the assignment, so frontEnd is set at most once; with none of
            // the three options it stays automatic.
            if (auto both = oneOf(frontEndOption, "the front-end")) return refused(*both);
            line.frontEnd = option == "--headless"   ? FrontEndChoice::headless
                            : option == "--terminal" ? FrontEndChoice::terminal
                                                     : FrontEndChoice::window;
        } else if (option == "--mute") {
            line.mute = true;
        } else if (option == "--keys" || option == "--keys-file") {
            if (auto both = oneOf(scriptOption, "the key script")) return refused(*both);
            const auto script = value();
            if (!script) return missing();
            // For --keys-file, emplace() first makes an empty string inside keyScript and
            // readKeyFile fills it in place. From here on both options look the same.
            if (option == "--keys") {
                line.keyScript = *script;
            } else if (auto problem = readKeyFile(*script, line.keyScript.emplace())) {
                return refused(*problem);
            }
        } else if (option == "--dump-text") {
            // The test is whether a value was there, not what it holds, so an empty string counts
            // as given.
            if (!(line.dumpTextPath = value())) return missing();
        } else if (option == "--dump-png") {
            if (!(line.dumpPngPath = value())) return missing();
        } else if (option == "--pictures") {
            if (!(line.picturesDir = value())) return missing();
        }
    }
    // Waits until the loop is over because the two options may come in either order. One file for
    // both would leave the later dump written over the earlier.
    if (line.dumpTextPath && line.dumpPngPath && sameFile(*line.dumpTextPath, *line.dumpPngPath)) {
        return refused("--dump-text and --dump-png name the same file " + *line.dumpPngPath +
                       "; give each dump its own");
    }
    // Parsed only to find errors before the run starts; the events are dropped and the text itself
    // is kept. An empty script is parsed too and is good, which keeps it distinct from no script.
    if (line.keyScript) {
        const KeyScriptParse parse = parseKeyScript(*line.keyScript);
        if (!parse.error.empty()) {
            return refused("bad key script: " + parse.error + "; --help lists the key names");
        }
    }
    return {line, ""};
}

std::string versionText() {
    return std::string("dishaim ") + kVersion + "\n";
}

std::vector<std::string> pictureDirectories(const CommandLine& commandLine) {
    if (commandLine.picturesDir) return {*commandLine.picturesDir};
    // The current directory first, as the original looked only there; then the program's own.
    std::vector<std::string> directories = {""};
    // The returned vector lives until the loop ends, so its strings can be moved out. For
    // "/opt/bin/dishaim" the list becomes "", "/opt/bin/pictures",
    // "/opt/bin/../share/dishaim/pictures".
    for (std::string& place :
         picturePlacesBeside(directoryOfExecutable(commandLine.executablePath))) {
        directories.push_back(std::move(place));
    }
    return directories;
}

std::vector<std::string> picturePlacesBeside(const std::string& executableDirectory) {
    // The ".." stays in the path for the system to resolve on opening: from "/usr/bin" it leads to
    // "/usr/share/dishaim/pictures".
    return {executableDirectory + "/pictures", executableDirectory + "/../share/dishaim/pictures"};
}

}  // namespace dishaim
