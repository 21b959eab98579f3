// JSON texts for today's figures, as `dishaim aim --json` and the page's figures module write
// them: a string quoted and escaped.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace dishaim {

inline std::string jsonString(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            out += escape;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

}  // namespace dishaim
