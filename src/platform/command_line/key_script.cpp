/*
 * Turns the text of a key script into the list of events to be typed. parseKeyScript walks over
 * the bytes, makes a key of each plain one, and hands the text between "<" and ">" to eventOfName.
 * That tries the two events that are no keys, then the table, then the ctrl, alt and function key
 * patterns. The first bad name ends the parse with an error, and the events before it stay in the
 * result.
 */
#include "platform/command_line/key_script.h"

#include <string>
#include <utility>

#include "console/key_codes.h"
#include "platform/command_line/shown_input.h"

namespace dishaim {

namespace {

using namespace pc_keys;

// A table entry sets either the character code or the scan code of its key and leaves the other 0.
struct NamedKey {
    std::string_view name;
    KeyPress key;
};

// clang-format off
constexpr NamedKey kNamedKeys[] = {
    {"enter",      {kEnter, 0}},
    {"esc",        {kEscape, 0}},
    {"bksp",       {kBackspace, 0}},
    {"tab",        {kTab, 0}},
    {"lt",         {'<', 0}},
    {"up",         {0, kScanUp}},
    {"down",       {0, kScanDown}},
    {"left",       {0, kScanLeft}},
    {"right",      {0, kScanRight}},
    {"home",       {0, kScanHome}},
    {"end",        {0, kScanEnd}},
    {"pgup",       {0, kScanPageUp}},
    {"pgdn",       {0, kScanPageDown}},
    {"ins",        {0, kScanInsert}},
    {"del",        {0, kScanDelete}},
    {"ctrl-left",  {0, kScanCtrlLeft}},
    {"ctrl-right", {0, kScanCtrlRight}},
    {"ctrl-end",   {0, kScanCtrlEnd}},
    {"ctrl-pgdn",  {0, kScanCtrlPageDown}},
    {"ctrl-home",  {0, kScanCtrlHome}},
};
// clang-format on

TypedInput keyInput(KeyPress key) {
    return {TypedKind::key, key};
}

std::optional<TypedInput> eventOfName(std::string_view name) {
    if (name == "break") return TypedInput{TypedKind::breakKey, {}};
    if (name == "idle") return TypedInput{TypedKind::idle, {}};
    for (const NamedKey& named : kNamedKeys) {
        if (named.name == name) return keyInput(named.key);
    }
    // Six characters are "ctrl-" and one more. A code of 0 means there is none for that character,
    // and the test against 'a' keeps capitals out, so <ctrl-A> is unknown.
    if (name.size() == 6 && name.starts_with("ctrl-") && controlCode(name[5]) != 0 &&
        name[5] >= 'a') {
        return keyInput({controlCode(name[5]), 0});
    }
    if (name.size() == 5 && name.starts_with("alt-") && letterScanCode(name[4]) != 0 &&
        name[4] >= 'a') {
        return keyInput({0, letterScanCode(name[4])});
    }
    // At most two digits follow the "f", so stoi cannot overflow. <f10> gives kScanF1 + 9, which
    // relies on the ten scan codes being consecutive; <f0> and <f11> fall through as unknown.
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'f') {
        const std::string digits(name.substr(1));
        if (digits.find_first_not_of("0123456789") == std::string::npos) {
            const int number = std::stoi(digits);
            if (number >= 1 && number <= 10) {
                return keyInput({0, static_cast<std::uint8_t>(kScanF1 + number - 1)});
            }
        }
    }
    return std::nullopt;
}

}  // namespace

KeyScriptParse parseKeyScript(std::string_view script) {
    KeyScriptParse parse;
    for (std::size_t i = 0; i < script.size(); ++i) {
        if (script[i] != '<') {
            parse.events.push_back(keyInput({static_cast<std::uint8_t>(script[i]), 0}));
            continue;
        }
        const std::size_t close = script.find('>', i);
        if (close == std::string_view::npos) {
            // Counted in bytes from 1: in "ab<up" the "<" is at index 2 and is reported as
            // position 3.
            parse.error = "unclosed key name at position " + std::to_string(i + 1);
            return parse;
        }
        const std::string_view name = script.substr(i + 1, close - i - 1);
        const auto event = eventOfName(name);
        if (!event) {
            parse.error = "unknown key name <" + shownInput(name) + ">";
            return parse;
        }
        parse.events.push_back(*event);
        // The loop's own step then goes past the ">".
        i = close;
    }
    return parse;
}

}  // namespace dishaim
