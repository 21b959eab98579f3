/*
 * Steers a map cursor by key code and prints its readouts; the caller's table of moves sets each
 * key's axis, step and limit.
 */
#include "location/cursor_moves.h"

#include "console/text_functions.h"
#include "console/text_output.h"

namespace dishaim {

namespace {

constexpr int kReadoutColumn = 15;
constexpr std::string_view kReadoutPattern = "###.##";

bool limitAllows(const CursorMove& move, float position) {
    return move.bound == MoveBound::above ? position > move.limitPx : position < move.limitPx;
}

void printReadout(Console& console, int row, float value, const CallSite& site) {
    moveCursor(console, row, kReadoutColumn, site);
    // The pattern stays set in the console afterwards, so later default-form numbers need
    // `beginPrint` first.
    beginPatternPrint(console, kReadoutPattern);
    printItem(console, value, ItemEnding::lineEnd);
}

}  // namespace

void applyCursorMoves(MapCursor& cursor, std::span<const CursorMove> moves) {
    for (const CursorMove& move : moves) {
        if (cursor.keyCode != static_cast<float>(lastCodeOf(move.key))) {
            continue;
        }
        const bool vertical = move.axis == MoveAxis::vertical;
        float& position = vertical ? cursor.cursorY : cursor.cursorX;
        float& readout = vertical ? cursor.latitude : cursor.longitude;
        // Tested strictly and before the step: with limit 5 and step -1, 6 moves to 5 and 5 stays.
        // Position and readout change together or not at all.
        if (limitAllows(move, position)) {
            position = position + move.pixelStep;
            readout = readout + move.degreeStep;
        }
    }
}

int lastKeyCode(std::string_view keyString, const CallSite& site) {
    // Only the last character counts, so key strings of different lengths can give the same code.
    return charCode(rightText(keyString, 1, site), site);
}

void printReadouts(Console& console, const MapCursor& cursor, const CallSite& site) {
    printReadout(console, 1, cursor.latitude, site);
    printReadout(console, 2, cursor.longitude, site);
}

}  // namespace dishaim
