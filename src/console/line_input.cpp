#include "console/line_input.h"

#include "console/text_output.h"

namespace dishaim {

namespace {

constexpr std::uint8_t kLineEnd = 13;

// Prompts, edits and converts until `convert` gives a value; every failed line is answered on
// the rows below it and the prompt comes again on a fresh row.
template <typename Reading, typename Value, typename Convert>
Task<Value> readUntilValid(Console& console, std::string_view prompt, Convert convert) {
    for (;;) {
        writeText(console, prompt);
        writeText(console, "? ");
        const std::string line = co_await editLine(console);
        writeCharacter(console, kLineEnd);
        Reading reading = convert(line);
        if (reading.outcome == LineConversion::value) co_return reading.value;
        if (reading.outcome == LineConversion::overflow) {
            writeText(console, "Overflow");
            writeCharacter(console, kLineEnd);
        }
        writeText(console, "?Redo from start");
        writeCharacter(console, kLineEnd);
    }
}

}  // namespace

Task<float> inputNumber(Console& console, std::string_view prompt) {
    return readUntilValid<NumberReading, float>(console, prompt, readNumberLine);
}

Task<std::string> inputText(Console& console, std::string_view prompt) {
    return readUntilValid<TextReading, std::string>(console, prompt, readTextLine);
}

}  // namespace dishaim
