// The test program's allocator: malloc and free, with one allocation made to fail on request.
#pragma once

namespace dishaim::testing {

// The next allocation throws std::bad_alloc, and only that one.
void failNextAllocation();

// Whether the failure asked for is still to come.
bool allocationFailurePending();

}  // namespace dishaim::testing
