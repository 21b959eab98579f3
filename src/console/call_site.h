// Where a console operation was called from.
//
// A run-time error report names "the address just after the call of the failing operation" as
// SSSS:OOOO. Every console operation that can fail takes a trailing `CallSite` that defaults to
// the caller's source location; the pair is derived from its file and line, so each call site has
// its own fixed address, the same in every build of the same source. Moving a failing call to
// another line or file moves its address, and the golden screens pin the program's.
#pragma once

#include <cstdint>
#if __has_include(<source_location>)
#include <source_location>
#endif

namespace dishaim {

#if defined(__cpp_lib_source_location)
using CallSite = std::source_location;
#else
// Standard libraries without std::source_location (clang 14 over libstdc++ 12, emscripten's)
// still offer the compiler's builtins, which is all a call site needs.
class CallSite {
  public:
    static constexpr CallSite current(const char* file = __builtin_FILE(),
                                      unsigned line = __builtin_LINE(),
                                      unsigned column = __builtin_COLUMN()) noexcept {
        CallSite site;
        site.file_ = file;
        site.line_ = line;
        site.column_ = column;
        return site;
    }
    constexpr const char* file_name() const noexcept { return file_; }
    constexpr std::uint_least32_t line() const noexcept { return line_; }
    constexpr std::uint_least32_t column() const noexcept { return column_; }

  private:
    const char* file_ = "";
    std::uint_least32_t line_ = 0;
    std::uint_least32_t column_ = 0;
};
#endif

struct SegmentedAddress {
    std::uint16_t segment = 0;
    std::uint16_t offset = 0;
};

// The fixed segment:offset pair of one call site.
SegmentedAddress addressOf(const CallSite& site);

}  // namespace dishaim
