/*
 * Builds the comparison key in one pass over the name's code points. Letters and digits gather in
 * a word; an ASCII mark or space ends it, and appendWord() then adds it to the key with the right
 * spacing and spelling. Whether the last word was a single letter is carried from one call to the
 * next, which is how initials come together.
 */
#include "pointing/place_key.h"

#include <algorithm>
#include <array>

#include "pointing/letter_folding.h"

namespace dishaim::pointing {

namespace {

struct Abbreviation {
    std::string_view word;
    std::string_view meaning;
};

constexpr std::array<Abbreviation, 4> kAbbreviations = {{
    {"st", "saint"},
    {"ste", "sainte"},
    {"ft", "fort"},
    {"mt", "mount"},
}};

constexpr char32_t kRightSingleQuote = 0x2019;
constexpr char32_t kLeftSingleQuote = 0x2018;
constexpr char32_t kModifierApostrophe = 0x02BC;

// The next code point of UTF-8 text, or the byte itself where the text is not UTF-8.
char32_t nextCodePoint(std::string_view text, std::size_t& at, std::size_t& length) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    // The lead byte tells the sequence's length; a stray continuation byte (0x80 to 0xBF) counts
    // as one byte.
    length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (at + length > text.size()) length = 1;
    if (length == 1) return lead;
    // The mask keeps the lead's payload bits: five, four or three for two, three or four bytes. C3
    // A3 gives 3, then 3 * 64 + 0x23 = 0xE3, "ã".
    char32_t code = lead & (0x3F >> (length - 1));
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            // The caller steps on by this length, so only the bad lead byte is consumed and
            // reading resumes right after it.
            length = 1;
            return lead;
        }
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    return code;
}

// The binary search needs kFoldedLetters in ascending order of code point. An empty result means
// the letter has no plain form.
std::string_view foldedLetter(char32_t code) {
    const auto found = std::lower_bound(
        kFoldedLetters.begin(), kFoldedLetters.end(), code,
        [](const FoldedLetter& letter, char32_t wanted) { return letter.codePoint < wanted; });
    return found != kFoldedLetters.end() && found->codePoint == code ? found->plain
                                                                     : std::string_view();
}

// Appends one word to the key: spelt out when it is an abbreviation, joined to the word before
// when both are single letters.
void appendWord(std::string& key, std::string_view word, bool& lastWasSingleLetter) {
    if (word.empty()) return;
    const bool singleLetter = word.size() == 1 && word[0] >= 'a' && word[0] <= 'z';
    // For "d c" the space before "c" is left out, giving "dc"; "d city" keeps its space.
    if (!key.empty() && !(singleLetter && lastWasSingleLetter)) key += ' ';
    lastWasSingleLetter = singleLetter;
    const auto abbreviation =
        std::find_if(kAbbreviations.begin(), kAbbreviations.end(),
                     [&](const Abbreviation& known) { return known.word == word; });
    key += abbreviation != kAbbreviations.end() ? abbreviation->meaning : word;
}

}  // namespace

std::string placeKey(std::string_view name) {
    std::string key;
    key.reserve(name.size() + 8);
    std::string word;
    bool lastWasSingleLetter = false;
    for (std::size_t at = 0, length = 0; at < name.size(); at += length) {
        const char32_t code = nextCodePoint(name, at, length);
        if (code == '\'' || code == kRightSingleQuote || code == kLeftSingleQuote ||
            code == kModifierApostrophe) {
            // Skipped without ending the word, so "O'Fallon" becomes "ofallon" and not "o fallon".
            continue;
        }
        if ((code >= 'a' && code <= 'z') || (code >= '0' && code <= '9')) {
            word += static_cast<char>(code);
        } else if (code >= 'A' && code <= 'Z') {
            word += static_cast<char>(code - 'A' + 'a');
        } else if (code < 0x80) {
            // Marks in a row, as in "St. Louis", end an empty word here, which appendWord()
            // ignores.
            appendWord(key, word, lastWasSingleLetter);
            word.clear();
        } else if (const std::string_view plain = foldedLetter(code); !plain.empty()) {
            word += plain;
        } else {
            word += name.substr(at, length);
        }
    }
    // The last word has no mark after it to end it.
    appendWord(key, word, lastWasSingleLetter);
    return key;
}

}  // namespace dishaim::pointing
