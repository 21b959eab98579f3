#include "console/call_site.h"

#include <string_view>

namespace dishaim {

namespace {

// FNV-1a: a fixed, build-independent spread of the call site's file, line and column.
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
    const std::uint32_t position[] = {site.line(), site.column()};
    for (std::uint32_t value : position) {
        for (int shift = 0; shift < 32; shift += 8) {
            hash ^= (value >> shift) & 0xFFu;
            hash *= 16777619u;
        }
    }
    return {static_cast<std::uint16_t>(hash >> 16), static_cast<std::uint16_t>(hash & 0xFFFFu)};
}

}  // namespace dishaim
