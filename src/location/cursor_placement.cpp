#include "location/cursor_placement.h"

#include <cmath>
#include <limits>
#include <span>

#include "location/blow_up_view.h"
#include "location/cursor_moves.h"
#include "location/map_navigation.h"

namespace dishaim {

namespace {

constexpr double wide(float value) {
    return static_cast<double>(value);
}

std::span<const CursorMove> movesOf(PlacementView view) {
    return view == PlacementView::map ? mapMoves() : blowUpMoves();
}

// Degrees of readout per pixel of cursor on one axis: the ratio of the axis's finest move.
double degreesPerPx(std::span<const CursorMove> moves, MoveAxis axis) {
    const CursorMove* finest = nullptr;
    for (const CursorMove& move : moves) {
        if (move.axis != axis) continue;
        if (!finest || std::abs(move.pixelStep) < std::abs(finest->pixelStep)) finest = &move;
    }
    return std::abs(wide(finest->degreeStep) / wide(finest->pixelStep));
}

// In the blow-up view: screen pixels the named point goes for each pixel the cursor goes. A map
// pixel's block is a pitch away from the next, and a cursor pixel is the blow-up step's share of
// a map pixel's degrees.
double blowUpPointPerCursorPx(MoveAxis axis) {
    return wide(blowUpGeometry().pitchPx) * degreesPerPx(blowUpMoves(), axis) /
           degreesPerPx(mapMoves(), axis);
}

// The point the blow-up cursor names at its start: the middle of the centre pixel's block.
ScreenPoint blowUpCentrePoint() {
    const BlowUpGeometry view = blowUpGeometry();
    const double pitchPx = wide(view.pitchPx), halfBlockPx = wide(view.blockPx) / 2.0;
    return {pitchPx * wide(view.windowHalfWidthPx) + halfBlockPx,
            pitchPx * wide(view.windowHalfHeightPx) + halfBlockPx};
}

// Where the blow-up cursor starts.
ScreenPoint blowUpCursorStart() {
    const BlowUpGeometry view = blowUpGeometry();
    return {wide(view.cursorStartXPx), wide(view.cursorStartYPx)};
}

bool limitAllows(const CursorMove& move, double position) {
    const double limitPx = wide(move.limitPx);
    return move.bound == MoveBound::above ? position > limitPx : position < limitPx;
}

void appendAxisKeys(std::span<const CursorMove> moves, MoveAxis axis, double from, double to,
                    std::vector<KeyPress>& keys) {
    const double sign = to > from ? 1.0 : -1.0;
    const auto toward = [&](const CursorMove& move) {
        return move.axis == axis && wide(move.pixelStep) * sign > 0;
    };
    double at = from;
    // The moves toward the target, the largest first: each time the largest not yet taken.
    double takenPx = std::numeric_limits<double>::infinity();
    for (;;) {
        const CursorMove* next = nullptr;
        for (const CursorMove& move : moves) {
            const double sizePx = std::abs(wide(move.pixelStep));
            if (toward(move) && sizePx < takenPx &&
                (!next || sizePx > std::abs(wide(next->pixelStep)))) {
                next = &move;
            }
        }
        if (!next) return;
        const double stepPx = wide(next->pixelStep);
        takenPx = std::abs(stepPx);
        while (sign * (to - at) >= takenPx && limitAllows(*next, at)) {
            keys.push_back(next->key);
            at += stepPx;
        }
    }
}

}  // namespace

ScreenPoint cursorNaming(PlacementView view, ScreenPoint point) {
    if (view == PlacementView::map) return {std::floor(point.xPx), std::floor(point.yPx)};
    const ScreenPoint centre = blowUpCentrePoint(), start = blowUpCursorStart();
    return {start.xPx +
                std::round((point.xPx - centre.xPx) / blowUpPointPerCursorPx(MoveAxis::horizontal)),
            start.yPx +
                std::round((point.yPx - centre.yPx) / blowUpPointPerCursorPx(MoveAxis::vertical))};
}

ScreenPoint pointNamedBy(PlacementView view, ScreenPoint cursor) {
    if (view == PlacementView::map) return {cursor.xPx + 0.5, cursor.yPx + 0.5};
    const ScreenPoint centre = blowUpCentrePoint(), start = blowUpCursorStart();
    const double acrossPx = cursor.xPx - start.xPx;
    const double downPx = cursor.yPx - start.yPx;
    return {centre.xPx + acrossPx * blowUpPointPerCursorPx(MoveAxis::horizontal),
            centre.yPx + downPx * blowUpPointPerCursorPx(MoveAxis::vertical)};
}

ScreenPoint cursorForPlace(PlacementView view, const MapCursor& cursor, double latitudeDeg,
                           double longitudeDeg) {
    // North is up and west is left: a larger readout lies toward smaller pixel coordinates.
    const std::span<const CursorMove> moves = movesOf(view);
    const double acrossPx =
        (wide(cursor.longitude) - longitudeDeg) / degreesPerPx(moves, MoveAxis::horizontal);
    const double downPx =
        (wide(cursor.latitude) - latitudeDeg) / degreesPerPx(moves, MoveAxis::vertical);
    return {wide(cursor.cursorX) + std::round(acrossPx), wide(cursor.cursorY) + std::round(downPx)};
}

std::vector<KeyPress> keysToward(PlacementView view, ScreenPoint from, ScreenPoint to) {
    const std::span<const CursorMove> moves = movesOf(view);
    std::vector<KeyPress> keys;
    appendAxisKeys(moves, MoveAxis::vertical, from.yPx, to.yPx, keys);
    appendAxisKeys(moves, MoveAxis::horizontal, from.xPx, to.xPx, keys);
    return keys;
}

}  // namespace dishaim
