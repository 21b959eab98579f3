// A console for the benchmarks: the six pictures from assets/, and a front-end whose keys are
// typed ahead before each measured operation. A poll that finds no key returns nothing at once
// and nothing is ever shown, so only the core's own work is timed.
#pragma once

#include <deque>
#include <optional>
#include <string_view>
#include <vector>

#include "app/program_state.h"
#include "console/console.h"
#include "console/picture_files.h"
#include "console/platform.h"

namespace dishaim::bench {

class TypedAheadPlatform : public Platform {
  public:
    // Appends the keys of a key script (as the headless runner reads it) to the queue.
    void type(const std::vector<KeyPress>& keys);

    std::optional<KeyPress> nextKey(const ConsoleState& screen, PollPurpose purpose) override;
    bool takeBreakSignal() override { return false; }

  private:
    std::deque<KeyPress> queue_;
};

// The keys of a key script; a script with an unknown key name or a break is a programming error.
std::vector<KeyPress> scriptKeys(std::string_view script);

// The folder the pictures are read from.
std::vector<std::string> assetDirectories();

// A console started the way a run starts it, with its front-end, files and program state.
struct BenchConsole {
    BenchConsole();

    // Runs the start-up (sprites, the three pictures) and leaves the graphics mode on.
    void startUpToGraphics();

    TypedAheadPlatform platform;
    DirectoryPictureFiles files;
    Console console;
    ProgramState state;
};

}  // namespace dishaim::bench
