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
    beginPatternPrint(console, kReadoutPattern);
    printItem(console, value, ItemEnding::lineEnd);
}

}  // namespace

void applyCursorMoves(ProgramState& state, std::span<const CursorMove> moves) {
    for (const CursorMove& move : moves) {
        if (state.keyCode != static_cast<float>(move.keyCode)) {
            continue;
        }
        const bool vertical = move.axis == MoveAxis::vertical;
        float& position = vertical ? state.cursorY : state.cursorX;
        float& readout = vertical ? state.latitude : state.longitude;
        if (limitAllows(move, position)) {
            position = position + move.pixelStep;
            readout = readout + move.degreeStep;
        }
    }
}

int lastKeyCode(std::string_view keyString, const CallSite& site) {
    return charCode(rightText(keyString, 1, site), site);
}

void printReadouts(Console& console, const ProgramState& state, const CallSite& site) {
    printReadout(console, 1, state.latitude, site);
    printReadout(console, 2, state.longitude, site);
}

}  // namespace dishaim
