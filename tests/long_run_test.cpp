// A long run: one run of 10,000 whole calculations, each answered "Y" but the last,
// with the blow-up view in every tenth and a moved station in another tenth, with the real
// pictures read from disk. Every map must start from the same readouts (60 N, 100 W at the start
// pixel), every calculation of a kind must show the same results, every picture file must be
// closed, and memory must stay flat: the peak resident size of the 10,000-calculation run within
// 10% of that of a 100-calculation run. Each run is a child process, so its peak is its own.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "console/screen_text.h"
#include "platform/pictures/directory_picture_files.h"
#include "support/console_invariants.h"
#include "support/fault_picture_files.h"
#include "support/robustness_log.h"
#include "support/test_run.h"

namespace dishaim {
namespace {

enum class CycleKind { atTheStart, moved, blownUp };

CycleKind kindOf(int cycle) {
    if (cycle % 10 == 3) return CycleKind::blownUp;
    if (cycle % 10 == 7) return CycleKind::moved;
    return CycleKind::atTheStart;
}

// The keys of one calculation; the first also passes the three start pictures, the last leaves.
std::string keysOfCycle(int cycle, int cycles) {
    std::string keys = cycle == 0 ? "abc" : "";
    switch (kindOf(cycle)) {
        case CycleKind::atTheStart:
            keys += "<enter>";
            break;
        case CycleKind::moved:
            keys += "<down><down><left>4<enter>";
            break;
        case CycleKind::blownUp:
            keys += "<ctrl-v><right><right><down><enter>";
            break;
    }
    keys += "99<enter>W<enter>";
    keys += cycle + 1 < cycles ? "Y" : "Nk";
    return keys;
}

std::string padded(const std::string& label, std::size_t column) {
    return label + std::string(column - 1 - label.size(), ' ');
}

// Types the calculations' keys as the program takes them, one key a poll and one calculation
// ahead, so the input held does not grow with the number of calculations and the peak memory is
// the program's own. Like the headless runner, a used-up script stops the run.
//
// Watches the run at the two moments that show drift: the first poll of every map, where the
// readouts (running sums, never recomputed) must hold their start values, and the continuation
// question, where the results of a kind of cycle must be those of its first cycle (and, at the
// start, the worked example's).
class Watcher {
  public:
    explicit Watcher(int cycles) : cycles_(cycles) {}

    void atPoll(const ConsoleState& screen, bool atProgramPoll, ProgramView state) {
        if (mapJustLoaded && atProgramPoll) {
            mapJustLoaded = false;
            ++mapsStarted;
            const MapCursor& cursor = state.cursor();
            if (cursor.latitude != 60.0f || cursor.longitude != 100.0f ||
                cursor.cursorX != 331.0f || cursor.cursorY != 30.0f) {
                note("map " + std::to_string(mapsStarted) + " started away from 60 N 100 W");
            }
            checkInvariants(screen, true);
        }
        if (atProgramPoll && screen.displayMode == DisplayMode::text) {
            const std::vector<std::string> rows = screenTextRows(screen);
            if (rows[5] == "CALCULATE ANOTHER (Y/N) ?" && !answering_) {
                answering_ = true;
                checkResults(rows);
                checkInvariants(screen, true);
            }
        } else {
            answering_ = false;
        }
    }

    // Adds the next calculation's keys once the ones before have been taken.
    void typeAhead(std::deque<testing::PollInput>& inputs) {
        if (!inputs.empty() || typedCycles_ >= cycles_) return;
        for (const TypedInput& input :
             testing::scriptInputs(keysOfCycle(typedCycles_++, cycles_))) {
            inputs.push_back(input);
        }
    }

    void note(const std::string& problem) {
        if (problems.size() < 2000) problems += problem + "\n";
    }

    bool mapJustLoaded = false;
    int mapsStarted = 0;
    int calculations = 0;
    std::string problems;

  private:
    void checkResults(const std::vector<std::string>& rows) {
        const CycleKind kind = kindOf(calculations++);
        const std::vector<std::string> results(rows.begin(), rows.begin() + 5);
        auto [first, inserted] = firstResults_.emplace(kind, results);
        if (!inserted && first->second != results) {
            note("calculation " + std::to_string(calculations) +
                 " differs from the first of its kind");
        }
        if (kind == CycleKind::atTheStart) {
            const std::vector<std::string> workedExample = {
                padded("E.S. LATITUDE ", 30) + "60 N", padded("E.S. LONGITUDE", 30) + "100 W",
                padded("SAT. LONGITUDE", 30) + "99 W", padded("AZMUTH EQUALS   ", 30) + "178.8",
                padded("ELEVATION EQUALS", 30) + "21.9"};
            if (results != workedExample) {
                note("calculation " + std::to_string(calculations) + " is not the worked example");
            }
        }
    }
    void checkInvariants(const ConsoleState& screen, bool atProgramPoll) {
        const std::string broken = testing::brokenConsoleInvariant(screen, atProgramPoll);
        if (!broken.empty()) note(broken);
    }

    int cycles_ = 0;
    int typedCycles_ = 0;
    bool answering_ = false;
    std::map<CycleKind, std::vector<std::string>> firstResults_;
};

struct LongRunResult {
    std::string problems;  // empty when the run was as it must be
    long peakResidentKb = 0;
    long setUpKb = 0;    // the key script and the console set up, before the first step
    long runPeakKb = 0;  // the peak from then on
};

// A line of /proc/self/status in kB.
long statusKb(const char* field) {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr) return -1;
    char line[256];
    long kb = -1;
    while (std::fgets(line, sizeof line, status) != nullptr) {
        if (std::strncmp(line, field, std::strlen(field)) == 0)
            kb = std::atol(line + std::strlen(field));
    }
    std::fclose(status);
    return kb;
}

// Runs `cycles` calculations in the current process. Gives the resident size when the run was
// set up and its peak, in kB, on a first line, then what went wrong.
std::string runCalculations(int cycles) {
    Watcher watcher(cycles);
    DirectoryPictureFiles directory({DISHAIM_ASSETS_DIR});
    testing::CountingPictureFiles files(directory);
    // Every open of the map is followed by its first poll.
    struct MapWatch : PictureFiles {
        MapWatch(PictureFiles& inner, Watcher& watcher) : inner_(inner), watcher_(watcher) {}
        OpenResult open(const std::string& name) override {
            if (name == "USA.OVL") watcher_.mapJustLoaded = true;
            return inner_.open(name);
        }
        PictureFiles& inner_;
        Watcher& watcher_;
    };
    MapWatch watch(files, watcher);
    testing::TestRun run(testing::borrowed(watch));
    // The peak from here on is the run's own.
    if (std::FILE* peak = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", peak);
        std::fclose(peak);
    }
    const long setUpKb = statusKb("VmRSS:");
    const RunOutcome outcome = run.runPollByPoll([&](const ConsoleState& screen, WaitKind wait) {
        watcher.atPoll(screen, wait == WaitKind::keyAtProgramPoll, run.session.program());
        watcher.typeAhead(run.pollInputs);
    });
    if (outcome.kind != EndKind::orderly)
        watcher.note("the run did not end in order: " + outcome.report);
    if (watcher.calculations != cycles) {
        watcher.note(std::to_string(watcher.calculations) + " calculations shown");
    }
    if (watcher.mapsStarted != cycles) watcher.note(std::to_string(watcher.mapsStarted) + " maps");
    if (files.opens() != files.closes()) watcher.note("picture files left open");
    if (files.opens() != cycles + 5) watcher.note(std::to_string(files.opens()) + " opens");
    return std::to_string(setUpKb) + " " + std::to_string(statusKb("VmHWM:")) + "\n" +
           watcher.problems;
}

// The same in a child process, with the child's own peak resident size.
LongRunResult runInChild(int cycles) {
    int pipeEnds[2] = {-1, -1};
    if (::pipe(pipeEnds) != 0) return {"no pipe", 0};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        const std::string problems = runCalculations(cycles);
        const ssize_t written = ::write(pipeEnds[1], problems.data(), problems.size());
        ::_exit(written == static_cast<ssize_t>(problems.size()) ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    LongRunResult result;
    char buffer[4096];
    for (ssize_t got = 0; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
        result.problems.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(pipeEnds[0]);
    int status = 0;
    struct rusage usage = {};
    if (::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        result.problems += "the child did not finish\n";
    }
    result.peakResidentKb = usage.ru_maxrss;
    const std::size_t lineEnd = result.problems.find('\n');
    if (lineEnd == std::string::npos) return result;
    std::sscanf(result.problems.c_str(), "%ld %ld", &result.setUpKb, &result.runPeakKb);
    result.problems.erase(0, lineEnd + 1);
    return result;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMemoryIsSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kMemoryIsSanitized = true;
#else
constexpr bool kMemoryIsSanitized = false;
#endif
#else
constexpr bool kMemoryIsSanitized = false;
#endif

TEST(LongRun, TenThousandCalculationsWithoutDriftAndWithFlatMemory) {
    if (!std::filesystem::exists(std::filesystem::path(DISHAIM_ASSETS_DIR) / "USA.OVL")) {
        GTEST_SKIP() << "the real pictures are not in " << DISHAIM_ASSETS_DIR;
    }
    const int cycles = 10000;
    const LongRunResult shortRun = runInChild(100);
    const LongRunResult longRun = runInChild(cycles);
    EXPECT_EQ(shortRun.problems, "");
    testing::CaseTally tally;
    tally.begin();
    EXPECT_EQ(longRun.problems, "");
    // The sanitizer's quarantine holds freed memory back on purpose: there only drift counts.
    if (!kMemoryIsSanitized) {
        EXPECT_LE(longRun.peakResidentKb, shortRun.peakResidentKb + shortRun.peakResidentKb / 10)
            << "peak resident size " << longRun.peakResidentKb << " kB after " << cycles
            << " calculations, " << shortRun.peakResidentKb << " kB after 100";
        // What the run itself adds to its set-up.
        const long shortGrowthKb = shortRun.runPeakKb - shortRun.setUpKb;
        const long longGrowthKb = longRun.runPeakKb - longRun.setUpKb;
        EXPECT_GT(shortGrowthKb, 0);
        EXPECT_LE(longGrowthKb, shortGrowthKb + shortRun.peakResidentKb / 10)
            << "the run grew by " << longGrowthKb << " kB after " << cycles << " calculations, "
            << shortGrowthKb << " kB after 100";
    }
    tally.end();
    std::cout << "peak resident size: " << shortRun.peakResidentKb << " kB after 100 calculations ("
              << shortRun.runPeakKb - shortRun.setUpKb << " kB above the set-up), "
              << longRun.peakResidentKb << " kB after " << cycles << " ("
              << longRun.runPeakKb - longRun.setUpKb << " kB above the set-up)\n";
    testing::logRobustness(
        "One run of whole calculations (answer Y, the blow-up in every tenth, a moved "
        "station in another tenth), real pictures",
        tally,
        "completed; map readouts always started at 60 N 100 W, results of each kind identical, "
        "files closed; peak RSS " +
            std::to_string(longRun.peakResidentKb) + " kB against " +
            std::to_string(shortRun.peakResidentKb) + " kB after 100" +
            (kMemoryIsSanitized ? " (not compared: built with the address sanitizer)" : ""),
        std::to_string(cycles) + " calculations");
}

}  // namespace
}  // namespace dishaim
