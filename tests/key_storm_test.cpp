// Storms of random keys through the whole program, with the real pictures: every kind of key
// (ordinary characters of every code, extended keys of every scan code, the break key, idle
// passes), with the keys that move the program along drawn more often so that the storms reach
// every screen. Each storm is typed one input a wait, and at every wait the console's invariants
// must hold: the text cursor on the screen, the display mode and its memory in agreement, no
// cursor shown at a poll of the program, and on the map and in the blow-up view the cursor
// inside its limits. The run must end as a run ends (orderly, with a report the program can give,
// with a break) or stop at a wait for a key when the storm is used up; every picture file must be
// closed and nothing around the run's own memory touched. The same storm typed again must give
// the same waits and a byte-identical screen; stopped or dropped at a wait chosen at random it
// must leave no file open and no cursor shown.
//
// Seeded: a failure names the storm's seed and its keys. DISHAIM_STORM_SEED=N runs only that
// storm; DISHAIM_STORM_RUNS=N sets the number of storms.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/console_invariants.h"
#include "support/fault_picture_files.h"
#include "support/robustness_log.h"
#include "support/test_run.h"

namespace dishaim {
namespace {

using testing::PollInput;

// A debug build under the sanitizers runs the program many times slower: it storms a tenth as
// often, so that the whole test command keeps its time.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kDefaultStorms = 10'000;
#else
constexpr int kDefaultStorms = 100'000;
#endif
constexpr std::uint64_t kFirstSeed = 0x5eed'0000;
constexpr int kLongestStorm = 250;
constexpr int kLongestHeldKey = 320;

int envNumber(const char* name, int otherwise) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::atoi(value) : otherwise;
}

// ---- The storms ------------------------------------------------------------------------------

PollInput key(std::uint8_t code, std::uint8_t scanCode = 0) {
    return TypedInput{TypedKind::key, KeyPress{code, scanCode}};
}

// The keys that move the program along: through the pictures, over the map and into the blow-up
// view, to the prompts with numbers and sides, to another calculation or the end.
const std::vector<PollInput>& drivingKeys() {
    static const std::vector<PollInput> keys = [] {
        std::vector<PollInput> list = {
            key(13),    key(13),    key(13),     key(22),  key(0, 22), key(0, 72), key(0, 80),
            key(0, 75), key(0, 77), key('8'),    key('2'), key('4'),   key('6'),   key('W'),
            key('w'),   key('E'),   key('e'),    key('Y'), key('y'),   key('N'),   key(27),
            key(8),     key('.'),   key(','),    key('-'), key('"'),   key(9),     key(0, 82),
            key(0, 83), key(0, 79), key(0, 117), key(5)};
        for (char digit = '0'; digit <= '9'; ++digit) list.push_back(key(digit));
        return list;
    }();
    return keys;
}

// A storm: its length, and how much of it is driving keys, drawn from the seed, so that some
// storms wander over one screen and others get through to the results and beyond; now and then
// a key is held down.
std::deque<PollInput> stormOf(std::uint64_t seed) {
    std::mt19937_64 random(seed);
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_int_distribution<int> code(1, 255);
    std::uniform_int_distribution<int> scanCode(0, 255);
    const std::vector<PollInput>& driving = drivingKeys();
    std::uniform_int_distribution<std::size_t> drivingKey(0, driving.size() - 1);
    const int drivingShare = std::array{30, 60, 90}[seed % 3];
    const int length = std::uniform_int_distribution<int>(0, kLongestStorm)(random);
    std::deque<PollInput> storm;
    for (int event = 0; event < length; ++event) {
        const int kind = percent(random);
        if (kind < 2) {
            // A key held down: the map's and the blow-up view's cursors run to their limits.
            const PollInput held = driving[drivingKey(random)];
            const int repeats = std::uniform_int_distribution<int>(5, kLongestHeldKey)(random);
            storm.insert(storm.end(), static_cast<std::size_t>(repeats), held);
            continue;
        }
        if (kind < drivingShare) {
            storm.push_back(driving[drivingKey(random)]);
            continue;
        }
        // The rest shared out among the kinds of key: 1 in 100 the break key, 4 an idle pass.
        const int other = percent(random);
        if (other < 50) {
            storm.push_back(key(static_cast<std::uint8_t>(code(random))));
        } else if (other < 95) {
            storm.push_back(key(0, static_cast<std::uint8_t>(scanCode(random))));
        } else if (other < 96) {
            storm.push_back(TypedInput{TypedKind::breakKey, {}});
        } else {
            storm.push_back(std::nullopt);  // an idle pass
        }
    }
    return storm;
}

// The storm as it can be read back: codes, 0:scan for extended keys, "break" and "idle".
std::string describe(const std::deque<PollInput>& storm) {
    std::ostringstream out;
    for (const PollInput& input : storm) {
        if (!input) {
            out << "idle ";
        } else if (input->kind == TypedKind::breakKey) {
            out << "break ";
        } else if (input->key.code == 0) {
            out << "0:" << int{input->key.scanCode} << ' ';
        } else {
            out << int{input->key.code} << ' ';
        }
    }
    return out.str();
}

// ---- One run ---------------------------------------------------------------------------------

// A run with bands of a known pattern on both sides of it: nothing the console does may reach
// them.
struct GuardedRun {
    static constexpr std::uint64_t kPattern = 0xA5C3'0F96'5A3C'F069;
    explicit GuardedRun(PictureFiles& files) : run(testing::borrowed(files)) {
        before.fill(kPattern);
        after.fill(kPattern);
    }
    bool bandsIntact() const {
        auto intact = [](const auto& band) {
            return std::all_of(band.begin(), band.end(),
                               [](std::uint64_t w) { return w == kPattern; });
        };
        return intact(before) && intact(after);
    }
    std::array<std::uint64_t, 256> before = {};
    testing::TestRun run;
    std::array<std::uint64_t, 256> after = {};
};

// What a run was seen to do at one wait, for comparing two runs of one storm.
struct WaitSeen {
    WaitKind wait = WaitKind::ended;
    ProgramStep step = ProgramStep::startUp;
    int cursorRow = 0;
    int cursorColumn = 0;
    DisplayMode mode = DisplayMode::text;
    bool operator==(const WaitSeen&) const = default;
};

struct StormRun {
    RunOutcome outcome;
    std::vector<WaitSeen> waits;
    std::unique_ptr<ConsoleState> screen;
    std::string broken;  // the first broken rule, empty when all held
};

// Where the program keeps its cursor, by step: on the map its pixel, in the blow-up view the
// screen position of the magnified picture.
std::string brokenCursorLimit(ProgramView state, WaitKind wait) {
    if (wait != WaitKind::keyAtProgramPoll) return {};
    const MapCursor& cursor = state.cursor();
    const auto outside = [&](float left, float right, float top, float bottom) {
        return cursor.cursorX < left || cursor.cursorX > right || cursor.cursorY < top ||
               cursor.cursorY > bottom;
    };
    if (state.step() == ProgramStep::map && outside(118, 615, 30, 178)) {
        return "the map cursor at (" + std::to_string(cursor.cursorX) + ", " +
               std::to_string(cursor.cursorY) + ")";
    }
    if (state.step() == ProgramStep::blowUp && outside(16, 606, 5, 187)) {
        return "the blow-up cursor at (" + std::to_string(cursor.cursorX) + ", " +
               std::to_string(cursor.cursorY) + ")";
    }
    return {};
}

// The fields beside display memory hold what the console can give them: a stray write past
// either end of it would show here first.
std::string brokenNeighbours(const ConsoleState& screen) {
    if (screen.loadSegment != 0 && screen.loadSegment != kDisplaySegment) {
        return "load segment " + std::to_string(screen.loadSegment);
    }
    std::uint8_t visible = 0;
    std::memcpy(&visible, &screen.hardwareCursorVisible, 1);
    if (visible > 1) return "the cursor's visibility byte " + std::to_string(visible);
    if (screen.hardwareCursorShape != CursorShape::underline &&
        screen.hardwareCursorShape != CursorShape::halfBlock) {
        return "the cursor's shape";
    }
    for (const XorSprite& sprite : screen.recentXorSprites) {
        if (sprite.storeBytes > kMaxNotedSpriteBytes) return "a noted sprite's size";
    }
    return {};
}

const std::regex& reportPattern() {
    static const std::regex pattern(
        "(Overflow|Division by zero) at address [0-9A-F]{4}:[0-9A-F]{4}");
    return pattern;
}

// Types the storm one input a wait; the headless front-end's rule stops a used-up storm.
StormRun runStorm(PictureFiles& pictures, const std::deque<PollInput>& storm, bool watch) {
    testing::CountingPictureFiles files(pictures);
    auto guarded = std::make_unique<GuardedRun>(files);
    testing::TestRun& run = guarded->run;
    StormRun seen;
    seen.outcome = run.runPollByPoll(
        storm,
        [&](const ConsoleState& screen, WaitKind wait) {
            const ProgramView state = run.session.program();
            seen.waits.push_back(
                {wait, state.step(), screen.cursorRow, screen.cursorColumn, screen.displayMode});
            if (!watch || !seen.broken.empty()) return;
            seen.broken =
                testing::brokenConsoleInvariant(screen, wait == WaitKind::keyAtProgramPoll);
            if (seen.broken.empty()) seen.broken = brokenCursorLimit(state, wait);
            if (seen.broken.empty()) seen.broken = brokenNeighbours(screen);
            if (!seen.broken.empty()) {
                seen.broken = "at wait " + std::to_string(seen.waits.size()) + ": " + seen.broken;
            }
        },
        testing::ScriptEnd::asHeadless);
    seen.screen = std::make_unique<ConsoleState>(run.session.screen());
    if (!watch || !seen.broken.empty()) return seen;

    const RunOutcome& outcome = seen.outcome;
    const std::string atEnd = testing::brokenConsoleInvariant(*seen.screen, false);
    if (!atEnd.empty()) {
        seen.broken = "at the end: " + atEnd;
    } else if (files.opens() != files.closes()) {
        seen.broken = "a picture file left open";
    } else if (!guarded->bandsIntact()) {
        seen.broken = "memory beside the run written";
    } else if (outcome.kind == EndKind::orderly && run.closingPauses != 1) {
        seen.broken = "an orderly end without the closing screens";
    } else if (outcome.kind == EndKind::runTimeError &&
               !std::regex_match(outcome.report, reportPattern())) {
        seen.broken = "the report " + outcome.report;
    } else if (outcome.kind == EndKind::stopped &&
               (seen.waits.empty() || !run.pollInputs.empty() ||
                (seen.waits.back().wait != WaitKind::keyAtProgramPoll &&
                 seen.waits.back().wait != WaitKind::keyAtLineEditor))) {
        seen.broken = "stopped elsewhere than at a wait for a key, or with keys left";
    }
    return seen;
}

bool sameScreen(const ConsoleState& a, const ConsoleState& b) {
    return a.displayMode == b.displayMode && a.adapterMode == b.adapterMode &&
           a.cursorRow == b.cursorRow && a.cursorColumn == b.cursorColumn &&
           a.hardwareCursorVisible == b.hardwareCursorVisible &&
           std::memcmp(&a.cells, &b.cells, sizeof a.cells) == 0 &&
           a.displayMemory == b.displayMemory;
}

// The screen after a stop at a wait of the line editor in the graphics mode, against the screen
// at the wait: only the cell at the cursor changes, where the block that showed the cursor (the
// whole cell, or its lower four pixel rows) is inverted back.
bool onlyTheCursorBlockTakenAway(const ConsoleState& atWait, const ConsoleState& after) {
    std::array<bool, kDisplayMemoryBytes> inCell = {};
    std::array<std::size_t, 8> cellBytes = {};
    for (int line = 0; line < 8; ++line) {
        const int y = 8 * (atWait.cursorRow - 1) + line;
        cellBytes[static_cast<std::size_t>(line)] =
            static_cast<std::size_t>(8192 * (y % 2) + 80 * (y / 2) + (atWait.cursorColumn - 1));
        inCell[cellBytes[static_cast<std::size_t>(line)]] = true;
    }
    for (std::size_t i = 0; i < kDisplayMemoryBytes; ++i) {
        if (!inCell[i] && atWait.displayMemory[i] != after.displayMemory[i]) return false;
    }
    auto inverted = [&](int line) {
        const std::size_t at = cellBytes[static_cast<std::size_t>(line)];
        return (atWait.displayMemory[at] ^ after.displayMemory[at]) == 0xFF;
    };
    auto kept = [&](int line) {
        const std::size_t at = cellBytes[static_cast<std::size_t>(line)];
        return atWait.displayMemory[at] == after.displayMemory[at];
    };
    const bool upperInverted = inverted(0) && inverted(1) && inverted(2) && inverted(3);
    const bool upperKept = kept(0) && kept(1) && kept(2) && kept(3);
    return (upperInverted || upperKept) && inverted(4) && inverted(5) && inverted(6) && inverted(7);
}

// Runs the storm up to its wait number `stopAt` (counted from 1), then stops it there or drops
// it; what it leaves must hold no file open and show no cursor.
std::string brokenAfterStoppingOrDropping(PictureFiles& pictures,
                                          const std::deque<PollInput>& storm, std::size_t stopAt,
                                          bool drop) {
    testing::CountingPictureFiles files(pictures);
    auto run = std::make_unique<testing::TestRun>(testing::borrowed(files));
    Session& session = run->session;
    std::deque<PollInput> inputs = storm;
    std::size_t waits = 0;
    for (;;) {
        const Wait wait = session.advance();
        const HostQueue queue{session.queuedInputs(), !inputs.empty()};
        const NextMove next = nextMove(wait, session.settled(), queue, HostKind::scripted);
        if (next == NextMove::finish) return {};  // it ended first
        if (next != NextMove::handInput && next != NextMove::askUser) continue;
        if (++waits >= stopAt || next == NextMove::askUser) break;
        if (inputs.front()) session.push(*inputs.front());
        inputs.pop_front();
    }
    const ConsoleState atWait = session.screen();
    const bool graphicsEditor = atWait.displayMode == DisplayMode::graphics &&
                                session.console().waiting.kind == WaitKind::keyAtLineEditor;
    if (drop) {
        run.reset();
        return files.opens() == files.closes() ? "" : "a picture file left open by a drop";
    }
    session.stop();
    const ConsoleState& after = session.screen();
    if (files.opens() != files.closes()) return "a picture file left open by a stop";
    if (after.hardwareCursorVisible) return "the text cursor still shown after a stop";
    if (graphicsEditor && !onlyTheCursorBlockTakenAway(atWait, after)) {
        return "the graphics cursor block not taken away by a stop";
    }
    return {};
}

// What one storm showed: the first broken rule (empty when all held), how it ended and how far
// it got.
struct StormVerdict {
    std::string broken;
    EndKind end = EndKind::stopped;
    bool reachedResults = false;
    bool reachedSecondCycle = false;
};

StormVerdict judgeStorm(PictureFiles& pictures, std::uint64_t seed) {
    const std::deque<PollInput> storm = stormOf(seed);
    const StormRun first = runStorm(pictures, storm, true);
    StormVerdict verdict;
    verdict.end = first.outcome.kind;
    for (const WaitSeen& seen : first.waits) {
        if (seen.step == ProgramStep::map && verdict.reachedResults)
            verdict.reachedSecondCycle = true;
        if (seen.step == ProgramStep::results) verdict.reachedResults = true;
    }
    verdict.broken = first.broken;
    if (!verdict.broken.empty()) return verdict;
    const StormRun again = runStorm(pictures, storm, false);
    if (again.waits != first.waits) {
        verdict.broken = "typed again, the waits differ";
    } else if (again.outcome.kind != first.outcome.kind ||
               again.outcome.report != first.outcome.report ||
               testing::exitStatusOf(again.outcome) != testing::exitStatusOf(first.outcome)) {
        verdict.broken = "typed again, the run ends differently";
    } else if (!sameScreen(*again.screen, *first.screen)) {
        verdict.broken = "typed again, the screen differs";
    } else if (!first.waits.empty()) {
        std::mt19937_64 random(seed ^ 0x9e37'79b9'7f4a'7c15u);
        const std::size_t stopAt =
            std::uniform_int_distribution<std::size_t>(1, first.waits.size())(random);
        verdict.broken = brokenAfterStoppingOrDropping(pictures, storm, stopAt, (seed & 1) != 0);
    }
    return verdict;
}

TEST(KeyStorm, EveryStormKeepsTheConsoleInvariantsAndIsTheSameTwice) {
    // The real pictures, read once; opened from every thread.
    std::optional<testing::MemoryPictureFiles> real = testing::picturesInMemory(DISHAIM_ASSETS_DIR);
    if (!real) GTEST_SKIP() << "the pictures are not in " DISHAIM_ASSETS_DIR;

    const int onlySeed = envNumber("DISHAIM_STORM_SEED", -1);
    const int storms = onlySeed >= 0 ? 1 : envNumber("DISHAIM_STORM_RUNS", kDefaultStorms);
    const std::uint64_t firstSeed =
        onlySeed >= 0 ? static_cast<std::uint64_t>(onlySeed) : kFirstSeed;

    // The storms are independent runs: shared out to the cores, each by its seed.
    std::atomic<int> next = 0;
    std::mutex lock;
    std::vector<std::pair<std::uint64_t, std::string>> failures;
    std::map<EndKind, int> ends;
    int reachedResults = 0;
    int reachedSecondCycle = 0;
    auto work = [&] {
        for (int index = next++; index < storms; index = next++) {
            const std::uint64_t seed = firstSeed + static_cast<std::uint64_t>(index);
            StormVerdict verdict = judgeStorm(*real, seed);
            const std::lock_guard<std::mutex> held(lock);
            ++ends[verdict.end];
            reachedResults += verdict.reachedResults ? 1 : 0;
            reachedSecondCycle += verdict.reachedSecondCycle ? 1 : 0;
            if (!verdict.broken.empty()) failures.emplace_back(seed, std::move(verdict.broken));
        }
    };
    const unsigned threads = std::max(
        1u, std::min({8u, std::thread::hardware_concurrency(), static_cast<unsigned>(storms)}));
    std::vector<std::thread> workers;
    for (unsigned i = 0; i < threads; ++i) workers.emplace_back(work);
    for (std::thread& worker : workers) worker.join();

    // How the storms ended and how far they got, for the robustness table.
    std::ostringstream reach;
    reach << ends[EndKind::orderly] << " orderly ends, " << ends[EndKind::runTimeError]
          << " reports, " << ends[EndKind::userBreak] << " breaks, " << ends[EndKind::stopped]
          << " used up at a wait; " << reachedResults << " reached the results, "
          << reachedSecondCycle << " a second calculation";
    std::cout << storms << " storms in " << threads << " threads: " << reach.str() << "\n";
    RecordProperty("reach", reach.str());
    testing::logRobustnessRow(
        "Key storms through the whole program, real pictures: characters of every code, "
        "extended keys of every scan code, the break key, idle passes, keys held down; each "
        "typed twice, and once more stopped or dropped at a wait chosen at random",
        std::to_string(storms) + " storms",
        failures.empty()
            ? "all kept the console's invariants, ended or waited as a run does, "
              "gave the same screens twice and left nothing open (" +
                  reach.str() + ")"
            : "FAILED: " + std::to_string(failures.size()) + " of " + std::to_string(storms));

    std::sort(failures.begin(), failures.end());
    EXPECT_TRUE(failures.empty()) << failures.size() << " of " << storms << " storms failed";
    for (std::size_t i = 0; i < std::min<std::size_t>(failures.size(), 3); ++i) {
        const auto& [seed, broken] = failures[i];
        ADD_FAILURE() << "storm " << seed << ": " << broken
                      << "\n  replay: DISHAIM_STORM_SEED=" << seed
                      << " --gtest_filter=KeyStorm.*\n  keys: " << describe(stormOf(seed));
    }
}

}  // namespace
}  // namespace dishaim
