// A run whose end cannot be written, because memory runs out while its report is made, still ends
// with a report and a failing status: the outcome the session made while it still could. The
// test takes the place of the allocator to make that one allocation fail, so it is a program of
// its own.
#include <gtest/gtest.h>

#include <regex>

#include "allocation_failure/failing_allocator.h"
#include "console/errors.h"
#include "support/test_call_site.h"
#include "support/test_run.h"

namespace dishaim {
namespace {

TEST(SessionEnd, AnEndThatCannotBeWrittenStillReportsTheFailure) {
    testing::TestRun run([](Console&, ProgramState&) -> Task<> {
        // The report "Overflow at address ..." is the first thing the end allocates.
        testing::failNextAllocation();
        raiseError(ErrorCode::Overflow, testing::kTestSite);
        co_return;
    });
    const RunOutcome outcome = run.run();
    EXPECT_FALSE(testing::allocationFailurePending()) << "the end allocated nothing";
    EXPECT_EQ(outcome.kind, EndKind::runTimeError);
    EXPECT_TRUE(std::regex_match(outcome.report,
                                 std::regex("Out of memory at address [0-9A-F]{4}:[0-9A-F]{4}")))
        << outcome.report;
    EXPECT_EQ(testing::exitStatusOf(outcome), 1);
}

}  // namespace
}  // namespace dishaim
