// What the benchmarks run on: the six pictures from assets/, a console for the operations that
// never wait, and a session for the steps that do, with their keys typed ahead so that nothing
// is shown and nothing waits for a person: only the core's own work is timed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/session.h"
#include "console/call_site.h"
#include "console/console.h"
#include "console/picture_files.h"
#include "platform/pictures/directory_picture_files.h"
#include "state/program_state.h"

namespace dishaim::bench {

// The site of the console operations a benchmark calls itself, outside the program.
inline constexpr CallSite kBenchCallSite("a benchmark's own call", {0x0000, 0x0000});

// The keys of a key script; a script with an unknown key name is a programming error.
std::vector<TypedInput> scriptInputs(std::string_view script);

// The folder the pictures are read from.
std::vector<std::string> assetDirectories();

// A console started the way a run starts it, in the graphics mode the start-up leaves, with the
// real pictures.
struct BenchConsole {
    BenchConsole();

    DirectoryPictureFiles files;
    Console console;
    ProgramState state;
};

// A session of `body` over the real pictures with the keys of `script` typed ahead, advanced to
// its first wait.
struct BenchSession {
    BenchSession(SessionBody body, std::string_view script);

    Session session;
};

}  // namespace dishaim::bench
