#include "platform/window/window_module.h"

#include <dlfcn.h>

#include <vector>

namespace dishaim {

namespace {

constexpr const char* kModuleName = "dishaim-window.so";

std::vector<std::string> modulePlaces(const CommandLine& commandLine) {
    const std::string directory = directoryOfExecutable(commandLine.executablePath);
    return {directory + "/" + kModuleName,
            directory + "/" DISHAIM_WINDOW_MODULE_FROM_BINDIR "/" + kModuleName};
}

}  // namespace

WindowRun runWindowModule(const CommandLine& commandLine) {
    std::string sought;
    for (const std::string& place : modulePlaces(commandLine)) {
        // The module stays loaded to the end of the process: SDL may leave handlers behind.
        void* module = ::dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr) {
            sought += (sought.empty() ? "" : ", ") + place;
            continue;
        }
        auto run = reinterpret_cast<RunWindowFunction>(::dlsym(module, kRunWindowSymbol));
        if (run == nullptr) return {std::nullopt, place + " has no " + kRunWindowSymbol};
        const int status = run(&commandLine);
        if (status < 0) return {};
        return {status, ""};
    }
    return {std::nullopt, "the window module is not installed (looked for " + sought + ")"};
}

}  // namespace dishaim
