#include "platform/command_line/command_line.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

#include "platform/command_line/key_script.h"
#include "platform/command_line/version.h"

namespace dishaim {

std::string directoryOfExecutable(const std::string& argv0) {
    std::string path;
    char buffer[4096];
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length > 0) {
        path.assign(buffer, static_cast<std::size_t>(length));
    } else {
        path = argv0;
    }
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

namespace {

// What each option's value is, for the message when it is missing.
std::string_view valueDescription(std::string_view option) {
    if (option == "--keys") return "a key script such as 'abc<enter>'";
    if (option == "--keys-file") return "a file holding a key script";
    if (option == "--dump-text") return "the file to write the screen's text to";
    if (option == "--dump-png") return "the PNG file to write the screen to";
    return "the directory holding the six pictures";
}

}  // namespace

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
           "exit status: 0 orderly end, 1 run-time error, 2 bad command line or no screen,\n"
           "3 headless key script used up, 130 break\n";
}

CommandLineParse parseCommandLine(int argc, char** argv) {
    CommandLine line;
    line.executablePath = argc > 0 ? argv[0] : "dishaim";
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string(argv[++i]);
        };
        auto missing = [&]() {
            return CommandLineParse{
                {},
                std::string(option) + " needs a value: " + std::string(valueDescription(option))};
        };
        if (option == "--help" || option == "-h") {
            line.help = true;
        } else if (option == "--version") {
            line.version = true;
        } else if (option == "--headless") {
            line.frontEnd = FrontEndChoice::headless;
        } else if (option == "--terminal") {
            line.frontEnd = FrontEndChoice::terminal;
        } else if (option == "--window") {
            line.frontEnd = FrontEndChoice::window;
        } else if (option == "--mute") {
            line.mute = true;
        } else if (option == "--keys") {
            if (!(line.keyScript = value())) return missing();
        } else if (option == "--keys-file") {
            const auto path = value();
            if (!path) return missing();
            std::error_code ignored;
            if (std::filesystem::is_directory(*path, ignored)) {
                return {{}, "cannot read the key file " + *path + ": it is a directory"};
            }
            std::ifstream in(*path, std::ios::binary);
            if (!in) {
                return {{}, "cannot read the key file " + *path + ": " + std::strerror(errno)};
            }
            std::ostringstream text;
            // An empty file is an empty script; a file that fails while it is read is no script.
            if (in.peek() != std::ifstream::traits_type::eof()) text << in.rdbuf();
            if (in.bad()) return {{}, "cannot read the key file " + *path};
            // A script may be split over lines: Enter is <enter>, a line break is no key.
            std::string script = text.str();
            std::erase_if(script, [](char c) { return c == '\n' || c == '\r'; });
            line.keyScript = std::move(script);
        } else if (option == "--dump-text") {
            if (!(line.dumpTextPath = value())) return missing();
        } else if (option == "--dump-png") {
            if (!(line.dumpPngPath = value())) return missing();
        } else if (option == "--pictures") {
            if (!(line.picturesDir = value())) return missing();
        } else if (option.starts_with("-")) {
            return {{}, "unknown option " + std::string(option) + "; try --help"};
        } else {
            return {{},
                    "unexpected argument " + std::string(option) +
                        "; dishaim takes only options (try --help)"};
        }
    }
    if (line.keyScript) {
        const KeyScriptParse parse = parseKeyScript(*line.keyScript);
        if (!parse.error.empty()) {
            return {{}, "bad key script: " + parse.error + "; --help lists the key names"};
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
    for (std::string& place :
         picturePlacesBeside(directoryOfExecutable(commandLine.executablePath))) {
        directories.push_back(std::move(place));
    }
    return directories;
}

std::vector<std::string> picturePlacesBeside(const std::string& executableDirectory) {
    return {executableDirectory + "/pictures", executableDirectory + "/../share/dishaim/pictures"};
}

}  // namespace dishaim
