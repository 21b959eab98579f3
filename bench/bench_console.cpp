/*
 * Sets up what a benchmark runs on: a console already switched to graphics, or a session whose
 * scripted keys are queued before it advances, both reading pictures from one compiled-in
 * directory.
 */
#include "bench_console.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "console/text_output.h"
#include "platform/command_line/key_script.h"
#include "platform/pictures/directory_picture_files.h"

namespace dishaim::bench {

std::vector<TypedInput> scriptInputs(std::string_view script) {
    KeyScriptParse parse = parseKeyScript(script);
    if (!parse.error.empty()) throw std::invalid_argument(parse.error);
    return std::move(parse.events);
}

std::vector<std::string> assetDirectories() {
    return {DISHAIM_ASSETS_DIR};
}

// The header declares files before console, so files is already built when console takes it; keep
// that order.
BenchConsole::BenchConsole() : files(assetDirectories()), console(files) {
    startConsole(console);
    setDisplayMode(console, kHighResolutionScreen, kColourBurstOn, {}, {}, kBenchCallSite);
}

BenchSession::BenchSession(SessionBody body, std::string_view script)
    : session(std::make_unique<DirectoryPictureFiles>(assetDirectories()), std::move(body)) {
    for (const TypedInput& input : scriptInputs(script)) session.push(input);
    session.advance();
}

}  // namespace dishaim::bench
