#include "console/line_input.h"

#include "console/text_output.h"

namespace dishaim {

namespace {

constexpr std::uint8_t kLineEnd = 13;

// Prompts, edits and converts until `convert` gives a value; every failed line is answered on
// the rows below it and the prompt comes again on a fresh row.
template <typename Reading, typename Convert>
auto readUntilValid(Console& console, std::string_view prompt, Convert convert) {
    for (;;) {
        writeText(console, prompt);
        writeText(console, "? ");
        const std::string line = editLine(console);
        writeCharacter(console, kLineEnd);
        Reading reading = convert(line);
        if (reading.outcome == LineConversion::value) return reading.value;
        if (reading.outcome == LineConversion::overflow) {
            writeText(console, "Overflow");
            writeCharacter(console, kLineEnd);
        }
        writeText(console, "?Redo from start");
        writeCharacter(console, kLineEnd);
    }
}

}  // namespace

float inputNumber(Console& console, std::string_view prompt) {
    return readUntilValid<NumberReading>(console, prompt, readNumberLine);
}

std::string inputText(Console& console, std::string_view prompt) {
    return readUntilValid<TextReading>(console, prompt, readTextLine);
}

}  // namespace dishaim
