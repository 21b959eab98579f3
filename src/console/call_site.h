// Where the program calls a console operation that can fail.
//
// A run-time error report names "the address just after the call of the failing operation" as
// SSSS:OOOO. Every console operation that can fail takes the `CallSite` of its call as its last
// argument, and the report shows that site's address. The program names each of its failing calls
// in a table of its own, with a fixed address, so what a report shows depends on no file name or
// line of the source.
#pragma once

#include <cstdint>
#include <string_view>

namespace dishaim {

struct SegmentedAddress {
    std::uint16_t segment = 0;
    std::uint16_t offset = 0;

    friend constexpr bool operator==(SegmentedAddress, SegmentedAddress) = default;
};

// One named call: there is no site without a name and an address.
class CallSite {
  public:
    constexpr CallSite(std::string_view name, SegmentedAddress address)
        : name_(name), address_(address) {}

    constexpr std::string_view name() const { return name_; }
    constexpr SegmentedAddress address() const { return address_; }

  private:
    std::string_view name_;
    SegmentedAddress address_;
};

}  // namespace dishaim
