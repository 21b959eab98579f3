// A text of lines sorted by a key, searched where it lies (a file read in one go or mapped into
// memory): a binary search over its bytes, each probe backing up to the start of its line, so
// nothing is parsed or sorted beforehand. Lines starting with "#" at the top are its header.
#pragma once

#include <string_view>

namespace dishaim::pointing {

class SortedLines {
  public:
    explicit SortedLines(std::string_view text);

    // The lines from the first whose key is not less than `key` on, in order: `keyOf` gives a
    // line's key and `less` orders keys as the text is sorted.
    template <typename KeyOf, typename Less>
    std::string_view from(const auto& key, KeyOf keyOf, Less less) const {
        std::size_t low = 0;
        std::size_t high = body_.size();
        while (low < high) {
            const std::size_t start = lineStart((low + high) / 2, low);
            if (less(keyOf(lineAt(start)), key)) {
                low = nextLineStart(start);
            } else {
                high = start;
            }
        }
        return body_.substr(low);
    }

    // The first line of `lines` (which from() or rest() gave), and what follows it.
    static std::string_view firstLine(std::string_view lines);
    static std::string_view rest(std::string_view lines);

    std::string_view body() const { return body_; }

  private:
    std::size_t lineStart(std::size_t at, std::size_t notBefore) const;
    std::size_t nextLineStart(std::size_t start) const;
    std::string_view lineAt(std::size_t start) const { return firstLine(body_.substr(start)); }

    std::string_view body_;  // the lines after the header
};

}  // namespace dishaim::pointing
