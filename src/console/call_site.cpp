#include "console/call_site.h"

#include <string_view>

namespace dishaim {

namespace {

// FNV-1a: a fixed spread of the call site's file and line. The column is left out because
// compilers disagree on where a call's column is, and the pair should not depend on the compiler.
std::uint32_t hashOf(std::string_view text, std::uint32_t hash) {
    for (char c : text) {
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    return hash;
}

std::string_view baseName(std::string_view path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

SegmentedAddress addressOf(const CallSite& site) {
    std::uint32_t hash = hashOf(baseName(site.file_name()), 2166136261u);
    for (int shift = 0; shift < 32; shift += 8) {
        hash ^= (site.line() >> shift) & 0xFFu;
        hash *= 16777619u;
    }
    return {static_cast<std::uint16_t>(hash >> 16), static_cast<std::uint16_t>(hash & 0xFFFFu)};
}

}  // namespace dishaim
