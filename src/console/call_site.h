// Where a console operation was called from.
//
// A run-time error report names "the address just after the call of the failing operation" as
// SSSS:OOOO. Every console operation that can fail takes a trailing `CallSite` that defaults to
// the caller's source location; the pair is derived from its file and line, so each call site has
// its own fixed address, the same in every build of the same source.
#pragma once

#include <cstdint>
#include <source_location>

namespace dishaim {

using CallSite = std::source_location;

struct SegmentedAddress {
    std::uint16_t segment = 0;
    std::uint16_t offset = 0;
};

// The fixed segment:offset pair of one call site.
SegmentedAddress addressOf(const CallSite& site);

}  // namespace dishaim
