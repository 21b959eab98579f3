// The replacement of the global allocation functions. They stand in a file of their own, so the
// compiler sees none of their callers beside them.
#include "allocation_failure/failing_allocator.h"

#include <cstdlib>
#include <new>

namespace dishaim::testing {

namespace {

// The allocator has nowhere else to look.
bool& nextFails() {
    static bool fails = false;
    return fails;
}

}  // namespace

void failNextAllocation() {
    nextFails() = true;
}

bool allocationFailurePending() {
    return nextFails();
}

}  // namespace dishaim::testing

void* operator new(std::size_t size) {
    if (dishaim::testing::nextFails()) {
        dishaim::testing::nextFails() = false;
        throw std::bad_alloc();
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
