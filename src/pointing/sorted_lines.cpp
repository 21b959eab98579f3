/*
 * Cuts a text into lines without copying: construction skips the leading "#" lines, and body_ and
 * the returned views point into the caller's text, which must outlive them.
 */
#include "pointing/sorted_lines.h"

namespace dishaim::pointing {

SortedLines::SortedLines(std::string_view text) {
    while (!text.empty() && text.front() == '#') text = rest(text);
    body_ = text;
}

std::string_view SortedLines::firstLine(std::string_view lines) {
    std::string_view line = lines.substr(0, lines.find('\n'));
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

std::string_view SortedLines::rest(std::string_view lines) {
    const auto end = lines.find('\n');
    return end == std::string_view::npos ? std::string_view() : lines.substr(end + 1);
}

// In "ab\ncd", position 4 steps back to 3; notBefore should itself be a line start, as the walk
// stops there regardless.
std::size_t SortedLines::lineStart(std::size_t at, std::size_t notBefore) const {
    while (at > notBefore && body_[at - 1] != '\n') --at;
    return at;
}

std::size_t SortedLines::nextLineStart(std::size_t start) const {
    const auto end = body_.find('\n', start);
    return end == std::string_view::npos ? body_.size() : end + 1;
}

}  // namespace dishaim::pointing
