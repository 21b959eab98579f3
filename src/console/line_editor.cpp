#include "console/line_editor.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>

#include "console/errors.h"
#include "console/host_waits.h"
#include "console/key_codes.h"
#include "console/keyboard.h"
#include "console/text_output.h"

namespace dishaim {

namespace {

constexpr std::size_t kMaxLineLength = 255;
constexpr int kTabStopColumns = 8;

// The codes the editor acts on, after the translation of extended keys. The editing keys become
// control codes, so a key typed with the same code does the same (Ctrl+N is End).
constexpr std::uint8_t kCodeEraseToEnd = 5;           // Ctrl+E
constexpr std::uint8_t kCodeBreak = pc_keys::kCtrlC;  // and the break key
constexpr std::uint8_t kCodeBackspace = pc_keys::kBackspace;
constexpr std::uint8_t kCodeTab = pc_keys::kTab;
constexpr std::uint8_t kCodeEnter = pc_keys::kEnter;
constexpr std::uint8_t kCodeEnd = 14;     // Ctrl+N
constexpr std::uint8_t kCodeInsert = 18;  // Ctrl+R
constexpr std::uint8_t kCodeEscape = pc_keys::kEscape;
constexpr std::uint8_t kCodeRight = 28;    // Ctrl+backslash
constexpr std::uint8_t kCodeLeft = 29;     // Ctrl+]
constexpr std::uint8_t kCodeDelete = 127;  // Ctrl+Backspace

struct ExtendedKey {
    std::uint8_t scanCode = 0;
    std::uint8_t actsAs = 0;
};

// clang-format off
constexpr ExtendedKey kExtendedKeys[] = {
    {pc_keys::kScanLeft,         kCodeLeft},
    {pc_keys::kScanRight,        kCodeRight},
    {pc_keys::kScanEnd,          kCodeEnd},
    {pc_keys::kScanInsert,       kCodeInsert},
    {pc_keys::kScanDelete,       kCodeDelete},
    {pc_keys::kScanCtrlEnd,      kCodeEraseToEnd},
    {pc_keys::kScanCtrlPageDown, 1},  // an ordinary character of code 1
};
// clang-format on

// Ctrl+B, Ctrl+F, Ctrl+J, Ctrl+K, Ctrl+L, Ctrl+6 and Ctrl+minus.
constexpr std::uint8_t kRefusedCodes[] = {2, 6, 10, 11, 12, 30, 31};

// The keys that end or restart the line, or move about in it, leave insert mode.
constexpr std::uint8_t kInsertOffCodes[] = {kCodeEnter, kCodeBreak, kCodeEscape,    kCodeLeft,
                                            kCodeRight, kCodeEnd,   kCodeEraseToEnd};

bool isRefusedCode(std::uint8_t code) {
    return std::ranges::find(kRefusedCodes, code) != std::end(kRefusedCodes);
}

bool switchesInsertOff(std::uint8_t code) {
    return std::ranges::find(kInsertOffCodes, code) != std::end(kInsertOffCodes);
}

struct ScreenSpot {
    int row = 1;
    int column = 1;
};

struct Editor {
    Console& console;
    std::string line;
    std::size_t position = 0;
    bool insertMode = false;
    // Where the line's first character stands; a scroll moves it up.
    int fieldRow = 1;
    int fieldColumn = 1;
};

ScreenSpot spotOf(const Editor& editor, std::size_t index) {
    const long width = editor.console.state.lineWidth;
    const long linear = (editor.fieldColumn - 1) + static_cast<long>(index);
    return {editor.fieldRow + static_cast<int>(linear / width),
            static_cast<int>(linear % width) + 1};
}

void placeCursor(Editor& editor, std::size_t index) {
    const ScreenSpot spot = spotOf(editor, index);
    editor.console.state.cursorRow = spot.row;
    editor.console.state.cursorColumn = spot.column;
}

// Writes the cell of line position `index`. A write into the last cell of row 24 scrolls the
// screen at once, and the field start goes up with everything else.
void writeAt(Editor& editor, std::size_t index, std::uint8_t code) {
    const ScreenSpot next = spotOf(editor, index + 1);
    placeCursor(editor, index);
    writeCharacter(editor.console, code);
    const int rowNow = editor.console.state.cursorRow;
    if (rowNow < next.row) editor.fieldRow -= next.row - rowNow;
}

// Rewrites the line from `index` on and blanks the cells that an earlier, longer line held.
void redrawFrom(Editor& editor, std::size_t index, std::size_t oldLength) {
    const std::size_t end = std::max(editor.line.size(), oldLength);
    for (std::size_t i = index; i < end; ++i) {
        const bool inLine = i < editor.line.size();
        writeAt(editor, i, inLine ? static_cast<std::uint8_t>(editor.line[i]) : ' ');
    }
}

Task<> soundRefusal(Console& console) {
    co_await soundTone(console, 1000, 55);
    co_await soundTone(console, 500, 55);
}

// The cursor at the edit position for as long as the editor waits; removed when the key has
// come, also when the wait ends the run.
class ShownCursor {
  public:
    ShownCursor(Console& console, bool insertMode)
        : console_(console),
          insertMode_(insertMode),
          row_(console.state.cursorRow),
          column_(console.state.cursorColumn) {
        show(true);
    }
    ~ShownCursor() { show(false); }
    ShownCursor(const ShownCursor&) = delete;
    ShownCursor& operator=(const ShownCursor&) = delete;

  private:
    void show(bool shown) {
        ConsoleState& state = console_.state;
        if (state.displayMode == DisplayMode::text) {
            state.hardwareCursorVisible = shown;
            state.hardwareCursorShape =
                insertMode_ ? CursorShape::halfBlock : CursorShape::underline;
        } else {
            // Exclusive-or: the same call draws the block and takes it away again.
            invertCellPixels(console_, row_, column_, insertMode_ ? 4 : 0);
        }
    }

    Console& console_;
    bool insertMode_ = false;
    int row_ = 1;
    int column_ = 1;
};

// The next key as the editor's code; nothing for an extended key the editor does not know.
Task<std::optional<std::uint8_t>> readCode(Editor& editor) {
    std::string key;
    {
        const ShownCursor cursor(editor.console, editor.insertMode);
        while (key.empty()) key = co_await pollKey(editor.console, WaitKind::keyAtLineEditor);
    }
    if (key.size() == 1) co_return static_cast<std::uint8_t>(key[0]);
    const auto scanCode = static_cast<std::uint8_t>(key[1]);
    for (const ExtendedKey& extended : kExtendedKeys) {
        if (extended.scanCode == scanCode) co_return extended.actsAs;
    }
    co_return std::nullopt;
}

// Enters one character at the edit position; false when the line has no room for it.
bool enterCharacter(Editor& editor, std::uint8_t code) {
    std::string& line = editor.line;
    const std::size_t oldLength = line.size();
    const bool grows = editor.insertMode || editor.position == oldLength;
    if (grows && oldLength + 1 > kMaxLineLength) return false;
    if (editor.insertMode) {
        line.insert(editor.position, 1, static_cast<char>(code));
        redrawFrom(editor, editor.position, oldLength);
    } else {
        if (editor.position == oldLength) {
            line.push_back(static_cast<char>(code));
        } else {
            line[editor.position] = static_cast<char>(code);
        }
        writeAt(editor, editor.position, code);
    }
    ++editor.position;
    return true;
}

// Spaces up to the next screen column that is a multiple of 8, all or none.
bool enterTab(Editor& editor) {
    const int column = spotOf(editor, editor.position).column;
    const std::size_t spaces = static_cast<std::size_t>(kTabStopColumns - column % kTabStopColumns);
    const std::size_t newLength = editor.insertMode
                                      ? editor.line.size() + spaces
                                      : std::max(editor.line.size(), editor.position + spaces);
    if (newLength >= kMaxLineLength) return false;
    for (std::size_t i = 0; i < spaces; ++i) enterCharacter(editor, ' ');
    return true;
}

void deleteAt(Editor& editor, std::size_t index) {
    const std::size_t oldLength = editor.line.size();
    editor.line.erase(index, 1);
    redrawFrom(editor, index, oldLength);
}

void eraseToEnd(Editor& editor) {
    const std::size_t oldLength = editor.line.size();
    editor.line.resize(editor.position);
    redrawFrom(editor, editor.position, oldLength);
}

void restart(Editor& editor) {
    for (std::size_t i = 0; i < editor.line.size(); ++i) writeAt(editor, i, ' ');
    editor.line.clear();
    editor.position = 0;
}

}  // namespace

Task<std::string> editLine(Console& console) {
    Editor editor{console, {}, 0, false, console.state.cursorRow, console.state.cursorColumn};
    for (;;) {
        placeCursor(editor, editor.position);
        const std::optional<std::uint8_t> key = co_await readCode(editor);
        if (!key) {
            co_await soundRefusal(console);
            continue;
        }
        const std::uint8_t code = *key;
        if (switchesInsertOff(code)) editor.insertMode = false;

        bool accepted = true;
        switch (code) {
            case kCodeEnter:
                placeCursor(editor, editor.line.size());
                co_return editor.line;
            case kCodeBreak:
                // The report below the line is written by the run's end.
                placeCursor(editor, editor.line.size());
                throw BreakRequested{};
            case kCodeEscape:
                restart(editor);
                break;
            case kCodeBackspace:
                if (editor.position > 0) {
                    --editor.position;
                    deleteAt(editor, editor.position);
                }
                break;
            case kCodeDelete:
                if (editor.position < editor.line.size()) deleteAt(editor, editor.position);
                break;
            case kCodeLeft:
                if (editor.position > 0) --editor.position;
                break;
            case kCodeRight:
                if (editor.position < editor.line.size()) ++editor.position;
                break;
            case kCodeEnd:
                editor.position = editor.line.size();
                break;
            case kCodeEraseToEnd:
                eraseToEnd(editor);
                break;
            case kCodeInsert:
                editor.insertMode = !editor.insertMode;
                break;
            case kCodeTab:
                accepted = enterTab(editor);
                break;
            default:
                accepted = !isRefusedCode(code) && enterCharacter(editor, code);
                break;
        }
        if (!accepted) co_await soundRefusal(console);
    }
}

}  // namespace dishaim
