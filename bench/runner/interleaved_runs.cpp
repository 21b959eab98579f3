// Runs a floor and the commands measured against it in interleaved rounds, and prints every run's
// figures for bench/summarize_rounds.py.
//
// Each round runs every command once, in the order given on even rounds and the reverse on odd
// ones, so a load that comes and goes on the machine falls on the floor and the subjects alike and
// neither always runs first. A run is timed from just before the process is spawned:
//   - by default to the moment it has exited (its standard streams on /dev/null), with its peak
//     resident memory and its CPU time (user and system) from the kernel; every run of a command
//     must end with the same exit status, and none by a signal;
//   - with --until-lit SCREEN, to the first moment any pixel of the Xvfb screen SCREEN (the file
//     Xvfb -fbdir writes) has colour, with the peak resident memory and the CPU time of its threads
//     at that moment; the program is then stopped with SIGTERM (SIGKILL if it has not ended 5 s
//     later), and the next run waits for the screen to be black again.
//
//   interleaved_runs [--rounds N] [--warmup N] [--until-lit SCREEN]
//                    NAME COMMAND [ARG...] [::: NAME COMMAND [ARG...]]...
//
// Output, one line a run and figure, tab-separated: round, name, figure (ms, rss_kb, cpu_ms),
// value.
// Warm-up rounds run the same way and are not printed.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "runner/xvfb_screen.h"

extern char** environ;

namespace dishaim::bench {
namespace {

using namespace std::chrono_literals;

struct Command {
    std::string name;
    std::vector<std::string> words;
    std::optional<int> exitStatus;
};

struct Options {
    int rounds = 30;
    int warmupRounds = 3;
    std::string screenPath;
    std::vector<Command> commands;
};

struct RunFigures {
    double wallMs = 0;
    long peakRssKb = 0;
    std::optional<double> cpuMs;  // the CPU time its threads have run
};

// A lit pixel is looked for on every second column of every fourth row: a picture drawn at two or
// more window pixels a screen pixel across and four or more down is never missed.
constexpr int kLitColumnStep = 2;
constexpr int kLitRowStep = 4;
constexpr auto kLitPollInterval = 200us;
constexpr auto kRunTimeout = 30s;
constexpr auto kStopTimeout = 5s;

[[noreturn]] void fail(const std::string& message) {
    throw std::runtime_error(message);
}

int positiveNumber(const std::string& text, const std::string& option) {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str() || *end != '\0' || value < 0 || value > 100000) {
        fail(option + " needs a number from 0 to 100000, not " + text);
    }
    return static_cast<int>(value);
}

Options parseOptions(int argc, char** argv) {
    Options options;
    int i = 1;
    for (; i < argc; ++i) {
        const std::string word = argv[i];
        if (!word.starts_with("--")) break;
        if (i + 1 >= argc) fail(word + " needs a value");
        const std::string value = argv[++i];
        if (word == "--rounds") {
            options.rounds = positiveNumber(value, word);
        } else if (word == "--warmup") {
            options.warmupRounds = positiveNumber(value, word);
        } else if (word == "--until-lit") {
            options.screenPath = value;
        } else {
            fail("unknown option " + word);
        }
    }
    while (i < argc) {
        Command command;
        command.name = argv[i++];
        for (; i < argc && std::string(argv[i]) != ":::"; ++i) command.words.emplace_back(argv[i]);
        if (i < argc) ++i;
        if (command.words.empty()) fail("the command named " + command.name + " is empty");
        options.commands.push_back(std::move(command));
    }
    if (options.commands.empty()) fail("no command to run (try NAME COMMAND [ARG...])");
    if (options.rounds == 0) fail("--rounds needs at least one round");
    return options;
}

double millisecondsSince(const timespec& start) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec - start.tv_sec) * 1e3 +
           static_cast<double>(now.tv_nsec - start.tv_nsec) / 1e6;
}

pid_t spawn(const Command& command) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (int fd = 0; fd <= 2; ++fd) {
        posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY,
                                         0);
    }
    std::vector<char*> argv;
    for (const std::string& word : command.words) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) fail("cannot start " + command.words[0]);
    return pid;
}

// The CPU time the process's threads have run so far, from the scheduler's own account.
double cpuMsOf(pid_t pid) {
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    double ns = 0;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream schedstat(task.path() / "schedstat");
        double runNs = 0;
        if (schedstat >> runNs) ns += runNs;
    }
    return ns / 1e6;
}

long peakRssKbOf(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("VmHWM:")) return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return 0;
}

// Runs the command to its exit.
RunFigures runToExit(Command& command) {
    timespec start{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    const pid_t pid = spawn(command);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) fail("lost the process of " + command.name);
    const auto ms = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_usec) / 1e3;
    };
    RunFigures figures{millisecondsSince(start), usage.ru_maxrss,
                       ms(usage.ru_utime) + ms(usage.ru_stime)};
    if (!WIFEXITED(status)) fail(command.name + " was ended by a signal");
    if (!command.exitStatus) command.exitStatus = WEXITSTATUS(status);
    if (*command.exitStatus != WEXITSTATUS(status)) {
        fail(command.name + " exited with " + std::to_string(WEXITSTATUS(status)) + " after " +
             std::to_string(*command.exitStatus) + " before");
    }
    return figures;
}

// Asks the process to end and waits for it; one that does not end within the time-out is killed.
void stop(pid_t pid) {
    kill(pid, SIGTERM);
    const auto killBy = std::chrono::steady_clock::now() + kStopTimeout;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > killBy) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return;
        }
        std::this_thread::sleep_for(kLitPollInterval);
    }
}

// Runs the command until the screen shows its first coloured pixel, then stops it.
RunFigures runUntilLit(const Command& command, const XvfbScreen& screen) {
    const auto blackBy = std::chrono::steady_clock::now() + kRunTimeout;
    while (screen.anyLit(kLitColumnStep, kLitRowStep)) {
        if (std::chrono::steady_clock::now() > blackBy) fail("the screen does not go black");
        std::this_thread::sleep_for(kLitPollInterval);
    }
    timespec start{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    const pid_t pid = spawn(command);
    const auto litBy = std::chrono::steady_clock::now() + kRunTimeout;
    while (!screen.anyLit(kLitColumnStep, kLitRowStep)) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) fail(command.name + " ended before it drew");
        if (std::chrono::steady_clock::now() > litBy) {
            stop(pid);
            fail(command.name + " drew nothing in " + std::to_string(kRunTimeout.count()) + " s");
        }
        std::this_thread::sleep_for(kLitPollInterval);
    }
    RunFigures figures{millisecondsSince(start), peakRssKbOf(pid), cpuMsOf(pid)};
    stop(pid);
    return figures;
}

int run(int argc, char** argv) {
    Options options = parseOptions(argc, argv);
    std::optional<XvfbScreen> screen;
    if (!options.screenPath.empty()) screen.emplace(options.screenPath);
    const int count = static_cast<int>(options.commands.size());
    for (int round = -options.warmupRounds; round < options.rounds; ++round) {
        for (int step = 0; step < count; ++step) {
            const bool reversed = (round + options.warmupRounds) % 2 == 1;
            Command& command = options.commands[reversed ? count - 1 - step : step];
            const RunFigures figures = screen ? runUntilLit(command, *screen) : runToExit(command);
            if (round < 0) continue;
            std::printf("%d\t%s\tms\t%.4f\n", round, command.name.c_str(), figures.wallMs);
            std::printf("%d\t%s\trss_kb\t%ld\n", round, command.name.c_str(), figures.peakRssKb);
            if (figures.cpuMs) {
                std::printf("%d\t%s\tcpu_ms\t%.4f\n", round, command.name.c_str(), *figures.cpuMs);
            }
        }
    }
    return 0;
}

}  // namespace
}  // namespace dishaim::bench

int main(int argc, char** argv) {
    try {
        return dishaim::bench::run(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "interleaved_runs: %s\n", error.what());
        return 1;
    }
}
