#include "platform/display/screen_speech.h"

#include <cstdint>
#include <optional>

#include "console/code_page_437.h"
#include "console/screen_text.h"
#include "console/utf8.h"

namespace dishaim {

namespace {

// A letter spelt out is at least this many single letters one space apart.
constexpr std::size_t kLeastSpeltLetters = 3;

// Code page 437: the shades, the box-drawing characters and the blocks.
bool isBoxDrawing(std::uint8_t code) {
    return code >= 0xB0 && code <= 0xDF;
}

// The Latin letters, with the accented ones of the code page.
bool isLetter(std::uint8_t code) {
    return (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z') ||
           (code >= 0x80 && code <= 0x9A) || (code >= 0xA0 && code <= 0xA5);
}

bool isDigit(std::uint8_t code) {
    return code >= '0' && code <= '9';
}

bool isSpace(std::uint8_t code) {
    return code == ' ' || code == 0 || code == 0xFF;
}

// A word is read when it holds a letter or a digit, or is the program's own "?" or "*".
bool isRead(const std::string& word) {
    if (word == "?" || word == "*") return true;
    for (const char c : word) {
        const auto code = static_cast<std::uint8_t>(c);
        if (isLetter(code) || isDigit(code)) return true;
    }
    return false;
}

// The code a cell shows; nothing for a graphics cell that shows no character.
std::optional<std::uint8_t> cellCode(const ConsoleState& state, int row, int column) {
    if (state.displayMode == DisplayMode::text) return state.cells[row - 1][column - 1].code;
    return graphicsCellCharacter(state, row, column);
}

struct Word {
    std::string codes;
    int spacesBefore = 0;
};

bool isSpeltLetter(const Word& word) {
    return word.codes.size() == 1 && isLetter(static_cast<std::uint8_t>(word.codes[0]));
}

// The words of one stretch between box-drawing characters, one space apart, as UTF-8; letters
// spelt out one space apart make one word.
std::string joinedWords(const std::vector<Word>& words) {
    std::string codes;
    for (std::size_t i = 0; i < words.size();) {
        std::size_t end = i + 1;
        while (isSpeltLetter(words[i]) && end < words.size() && isSpeltLetter(words[end]) &&
               words[end].spacesBefore == 1) {
            ++end;
        }
        if (end - i < kLeastSpeltLetters) end = i + 1;
        if (!codes.empty()) codes += ' ';
        for (std::size_t at = i; at < end; ++at) codes += words[at].codes;
        i = end;
    }
    std::string utf8;
    for (const char c : codes) appendUtf8(utf8, codePage437ToUnicode(static_cast<std::uint8_t>(c)));
    return utf8;
}

}  // namespace

std::vector<std::string> spokenScreenLines(const ConsoleState& state) {
    std::vector<std::string> lines;
    for (int row = 1; row <= kTextRows; ++row) {
        std::vector<Word> words;
        Word word;
        int spaces = 0;
        const auto endWord = [&] {
            if (word.codes.empty()) return;
            if (isRead(word.codes)) words.push_back(word);
            word = {};
            spaces = 0;
        };
        const auto endStretch = [&] {
            endWord();
            if (!words.empty()) lines.push_back(joinedWords(words));
            words.clear();
            spaces = 0;
        };
        for (int column = 1; column <= state.lineWidth; ++column) {
            const std::optional<std::uint8_t> code = cellCode(state, row, column);
            if (code && isBoxDrawing(*code)) {
                endStretch();
            } else if (!code || isSpace(*code)) {
                endWord();
                ++spaces;
            } else {
                if (word.codes.empty()) word.spacesBefore = spaces;
                word.codes += static_cast<char>(*code);
            }
        }
        endStretch();
    }
    return lines;
}

}  // namespace dishaim
