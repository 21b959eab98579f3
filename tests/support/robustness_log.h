// Rows for the robustness table of the README. When the environment names a file in
// DISHAIM_ROBUSTNESS_LOG, a robustness test appends one row per kind of input it tried: what,
// how many, and what it saw (every case as the rules say, or how many cases failed). The table
// is then made from these rows by tests/robustness/write_robustness_table.sh.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace dishaim::testing {

// The failed checks of the running test so far.
inline int failedChecksSoFar() {
    const ::testing::TestResult* result =
        ::testing::UnitTest::GetInstance()->current_test_info()->result();
    int failed = 0;
    for (int i = 0; i < result->total_part_count(); ++i) {
        if (result->GetTestPartResult(i).failed()) ++failed;
    }
    return failed;
}

// Counts the cases of a table whose checks failed.
class CaseTally {
  public:
    // Call before a case's checks.
    void begin() { failedBefore_ = failedChecksSoFar(); }
    // Call after them.
    void end() {
        ++cases_;
        if (failedChecksSoFar() > failedBefore_) ++failedCases_;
    }
    int cases() const { return cases_; }
    int failedCases() const { return failedCases_; }

  private:
    int failedBefore_ = 0;
    int cases_ = 0;
    int failedCases_ = 0;
};

// Appends a row as it stands: what was tried, how many, what was seen.
inline void logRobustnessRow(const std::string& tried, const std::string& count,
                             const std::string& result) {
    const char* path = std::getenv("DISHAIM_ROBUSTNESS_LOG");
    if (path == nullptr || *path == '\0') return;
    std::ofstream log(path, std::ios::app);
    log << tried << '\t' << count << '\t' << result << '\n';
}

// Appends a row: what was tried, how many (the tally's cases unless `count` says otherwise), and
// `seen` when every case was as the rules say, or how many failed.
inline void logRobustness(const std::string& tried, const CaseTally& tally, const std::string& seen,
                          const std::string& count = {}) {
    const std::string result = tally.failedCases() == 0
                                   ? seen
                                   : "FAILED: " + std::to_string(tally.failedCases()) + " of " +
                                         std::to_string(tally.cases());
    logRobustnessRow(tried, count.empty() ? std::to_string(tally.cases()) : count, result);
}

}  // namespace dishaim::testing
