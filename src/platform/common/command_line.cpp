/*
 * Reads the command line into a CommandLine, or gives one error line, and lists the directories
 * for the pictures. parseCommandLine goes through the words in order and returns at the first one
 * it cannot take; the key script, from either source, is checked once after the loop. Options may
 * be repeated, and what comes later replaces what came before. pictureDirectories then uses the
 * result, turning to directoryOfExecutable only when no --pictures was given.
 */
#include "platform/common/command_line.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string_view>

#include "platform/headless/key_script.h"

namespace dishaim {

// Asks the system for the running program's path first, because argv0 may be a bare name without
// any directory.
std::string directoryOfExecutable(const std::string& argv0) {
    std::string path;
    char buffer[4096];
    // One byte less than the buffer is offered, and the result has no terminating zero; the length
    // returned says how much of the buffer counts.
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length > 0) {
        path.assign(buffer, static_cast<std::size_t>(length));
    } else {
        path = argv0;
    }
    const auto slash = path.find_last_of('/');
    // Cuts off the file name: "/opt/dishaim/dishaim" gives "/opt/dishaim". Without a slash the
    // current directory "." is the answer.
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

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
           "                       <break> <lt>\n"
           "  --keys-file FILE     the key script from a file (its line breaks are no keys)\n"
           "  --dump-text FILE     at the end, the screen as 25 lines of UTF-8 text\n"
           "  --dump-png FILE      at the end, the screen as a 640x400 PNG\n"
           "  --pictures DIR       look for the pictures only in DIR\n"
           "  --mute               no sound\n"
           "  --help               this text\n"
           "exit status: 0 orderly end, 1 run-time error, 2 bad command line or no screen,\n"
           "3 headless key script used up, 130 break\n";
}

CommandLineParse parseCommandLine(int argc, char** argv) {
    CommandLine line;
    // With argc 0 there is no argv[0] to copy, so the plain program name stands in.
    line.executablePath = argc > 0 ? argv[0] : "dishaim";
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        // Steps `i` on to the next word, so the loop passes over it afterwards. Nothing is moved
        // when the option is the last word. A value may begin with "-", as it is not compared with
        // the options.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string(argv[++i]);
        };
        // `option` still names the option here, because value() changes only `i`.
        auto missing = [&]() {
            return CommandLineParse{{}, std::string(option) + " needs a value"};
        };
        if (option == "--help" || option == "-h") {
            // Only a flag: reading goes on, so a bad word after --help still gives an error.
            line.help = true;
        } else if (option == "--headless") {
            // The three front-end options write one field, so "--window --terminal" ends as
            // terminal. With none of them the field stays automatic.
            line.frontEnd = FrontEndChoice::headless;
        } else if (option == "--terminal") {
            line.frontEnd = FrontEndChoice::terminal;
        } else if (option == "--window") {
            line.frontEnd = FrontEndChoice::window;
        } else if (option == "--mute") {
            line.mute = true;
        } else if (option == "--keys") {
            // --keys and --keys-file fill the same field, and the later of them on the line
            // counts. The test is for a missing value; an empty script passes.
            if (!(line.keyScript = value())) return missing();
        } else if (option == "--keys-file") {
            const auto path = value();
            if (!path) return missing();
            std::ifstream in(*path, std::ios::binary);
            // Tells only whether the file could be opened, and ends the parse before anything is
            // read.
            if (!in) return {{}, "cannot read the key file " + *path};
            std::ostringstream text;
            // Copying from an empty file puts `text` in a failed state, but str() still gives the
            // empty string, so an empty key file is an empty script.
            text << in.rdbuf();
            // A script may be split over lines: Enter is <enter>, a line break is no key.
            std::string script = text.str();
            // Takes out both bytes of a CRLF line end. As it runs before the script is parsed, a
            // line break inside a "<name>" does no harm either.
            std::erase_if(script, [](char c) { return c == '\n' || c == '\r'; });
            line.keyScript = std::move(script);
        } else if (option == "--dump-text") {
            if (!(line.dumpTextPath = value())) return missing();
        } else if (option == "--dump-png") {
            if (!(line.dumpPngPath = value())) return missing();
        } else if (option == "--pictures") {
            if (!(line.picturesDir = value())) return missing();
        } else {
            // Plain words without a dash end up here too, as no branch takes them.
            return {{}, "unknown option " + std::string(option)};
        }
    }
    // Checked after the loop, so a script replaced by a later one is never parsed. Only the error
    // is used; the CommandLine keeps the text, not the events.
    if (line.keyScript) {
        const KeyScriptParse parse = parseKeyScript(*line.keyScript);
        if (!parse.error.empty()) return {{}, "bad key script: " + parse.error};
    }
    return {line, ""};
}

std::vector<std::string> pictureDirectories(const CommandLine& commandLine) {
    // A given directory replaces the whole list, so a picture missing there is not looked for
    // elsewhere.
    if (commandLine.picturesDir) return {*commandLine.picturesDir};
    // The current directory first, as the original looked only there; then the installed set.
    return {"", directoryOfExecutable(commandLine.executablePath) + "/pictures"};
}

}  // namespace dishaim
