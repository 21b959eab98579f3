// JSON texts for today's figures, as `dishaim aim --json` and the page's figures module write
// them: a string quoted and escaped.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace dishaim {

// `text` quoted and escaped, at the end of `out` (a std::string, or any text with its append and
// +=); with `quote` for each quotation mark (the doubled one of a CSV cell that holds the JSON
// text).
template <typename Text>
void appendJsonString(Text& out, std::string_view text, std::string_view quote = "\"") {
    out += quote;
    std::size_t plain = 0;  // the start of the run of characters that need no escape
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '"' && c != '\\' && static_cast<unsigned char>(c) >= 0x20) continue;
        out.append(text.substr(plain, i - plain));
        plain = i + 1;
        if (c == '"' || c == '\\') {
            out += '\\';
            if (c == '"') {
                out += quote;
            } else {
                out += c;
            }
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            out += escape;
        }
    }
    out.append(text.substr(plain));
    out += quote;
}

inline std::string jsonString(std::string_view text) {
    std::string out;
    appendJsonString(out, text);
    return out;
}

}  // namespace dishaim
