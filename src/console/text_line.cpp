/*
 * Turns one input line into a single text item, quoted or bare, or refuses it as invalid.
 */
#include "console/line_conversion.h"

namespace dishaim {

TextReading readTextLine(std::string_view line) {
    std::size_t at = 0;
    while (at < line.size() && isLineBlank(line[at])) ++at;

    if (at < line.size() && line[at] == '"') {
        const std::size_t closing = line.find('"', at + 1);
        // Without a closing quote the item runs to the end of the line, commas and trailing spaces
        // included.
        if (closing == std::string_view::npos) {
            return {LineConversion::value, std::string(line.substr(at + 1))};
        }
        for (std::size_t rest = closing + 1; rest < line.size(); ++rest) {
            if (!isLineBlank(line[rest])) return {LineConversion::invalid, {}};
        }
        return {LineConversion::value, std::string(line.substr(at + 1, closing - at - 1))};
    }

    // A comma ends an item, and a second item is more than this input takes.
    if (line.find(',', at) != std::string_view::npos) return {LineConversion::invalid, {}};
    // On a blank line `at` equals the size, which substr accepts, so the value is empty.
    std::string_view text = line.substr(at);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return {LineConversion::value, std::string(text)};
}

}  // namespace dishaim
