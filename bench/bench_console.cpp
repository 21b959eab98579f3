#include "bench_console.h"

#include <stdexcept>
#include <string>

#include "app/start_up.h"
#include "console/text_output.h"
#include "platform/headless/key_script.h"

namespace dishaim::bench {

void TypedAheadPlatform::type(const std::vector<KeyPress>& keys) {
    queue_.insert(queue_.end(), keys.begin(), keys.end());
}

std::optional<KeyPress> TypedAheadPlatform::nextKey(const ConsoleState&, PollPurpose) {
    if (queue_.empty()) return std::nullopt;
    const KeyPress key = queue_.front();
    queue_.pop_front();
    return key;
}

std::vector<KeyPress> scriptKeys(std::string_view script) {
    const KeyScriptParse parse = parseKeyScript(script);
    if (!parse.error.empty()) throw std::invalid_argument(parse.error);
    std::vector<KeyPress> keys;
    for (const ScriptEvent& event : parse.events) {
        if (event.isBreak) throw std::invalid_argument("a benchmark script has no break");
        keys.push_back(event.key);
    }
    return keys;
}

std::vector<std::string> assetDirectories() {
    return {DISHAIM_ASSETS_DIR};
}

BenchConsole::BenchConsole() : files(assetDirectories()), console(platform, files) {
    startConsole(console);
}

void BenchConsole::startUpToGraphics() {
    platform.type(scriptKeys("abc"));
    startUp(console, state);
}

}  // namespace dishaim::bench
