#include "platform/window/window_module.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <vector>

#include "platform/command_line/command_line.h"

namespace dishaim {

namespace {

constexpr const char* kModuleName = "dishaim-window.so";

std::vector<std::string> modulePlaces(const std::string& executablePath) {
    const std::string directory = directoryOfExecutable(executablePath);
    return {directory + "/" + kModuleName,
            directory + "/" DISHAIM_WINDOW_MODULE_FROM_BINDIR "/" + kModuleName};
}

bool isFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

FoundWindowModule findWindowModule(const std::string& executablePath) {
    std::string sought;
    for (const std::string& place : modulePlaces(executablePath)) {
        if (isFile(place)) return {place, ""};
        sought += (sought.empty() ? "" : ", ") + place;
    }
    return {"", "the window module is not installed (looked for " + sought + ")"};
}

const DishaimWindowCalls* loadWindowModule(const std::string& path, std::string& whyNot) {
    // The module binds its own calls into SDL at once (it is linked with -z now), so a library
    // that lacks one fails the load here; the window libraries under SDL bind theirs as they are
    // first made, as in any program.
    void* module = ::dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (module == nullptr) {
        const char* error = ::dlerror();
        whyNot = error != nullptr ? error : path + " could not be loaded";
        return nullptr;
    }
    const auto entry = reinterpret_cast<DishaimWindowEntry>(::dlsym(module, DISHAIM_WINDOW_ENTRY));
    if (entry == nullptr) {
        whyNot = path + " has no " DISHAIM_WINDOW_ENTRY;
        return nullptr;
    }
    const DishaimWindowCalls* calls = entry();
    if (calls == nullptr || calls->version != DISHAIM_WINDOW_CALLS_VERSION) {
        whyNot = path + " is of another version of dishaim";
        return nullptr;
    }
    return calls;
}

}  // namespace dishaim
