// Tap to place: the keys a person types to bring the map's or the blow-up view's cursor to a
// point of the screen. The program knows only keys, so a tap becomes the arrows and fast moves
// it would take by hand, and the readouts it shows are its own running sums.
//
// Each view moves its cursor by its own table: a key moves one axis by a whole number of pixels,
// and only while the cursor is strictly beyond that move's limit (so a fast move stops short of
// the edge where an arrow still goes). On the map the arrows move one pixel and 8 2 4 6 ten;
// the blow-up view has the arrows only.
const cursorMoves = (() => {
    const kMoves = {
        map: {
            x: {fine: [{key: 'left', limit: 118}, {key: 'right', limit: 615}],
                fast: [{key: 'fastLeft', limit: 128}, {key: 'fastRight', limit: 605}]},
            y: {fine: [{key: 'up', limit: 30}, {key: 'down', limit: 178}],
                fast: [{key: 'fastUp', limit: 40}, {key: 'fastDown', limit: 168}]},
        },
        blowup: {
            x: {fine: [{key: 'left', limit: 16}, {key: 'right', limit: 606}]},
            y: {fine: [{key: 'up', limit: 5}, {key: 'down', limit: 187}]},
        },
    };
    const kFastPx = 10;

    // The keys along one axis, from `from` to as near `wanted` as the moves allow (the arrows'
    // limits bound where the cursor can go): fast moves while ten pixels or more remain and
    // their limit lets them, then arrows.
    function axisKeys(moves, from, wanted) {
        const target = Math.min(Math.max(wanted, moves.fine[0].limit), moves.fine[1].limit);
        const sign = Math.sign(target - from);
        if (sign === 0) return [];
        const side = sign < 0 ? 0 : 1;  // the move toward smaller or larger coordinates
        const allows = (move, at) => (sign < 0 ? at > move.limit : at < move.limit);
        const keys = [];
        let at = from;
        const fast = moves.fast && moves.fast[side];
        while (fast && sign * (target - at) >= kFastPx && allows(fast, at)) {
            keys.push(fast.key);
            at += sign * kFastPx;
        }
        const fine = moves.fine[side];
        while (sign * (target - at) > 0 && allows(fine, at)) {
            keys.push(fine.key);
            at += sign;
        }
        return keys;
    }

    // The key names (see screenKeys) that take the cursor of `view` ('map' or 'blowup') from
    // (x, y) toward the screen pixel (targetX, targetY): the vertical moves, then the horizontal.
    function keysToward(view, x, y, targetX, targetY) {
        const moves = kMoves[view];
        return [...axisKeys(moves.y, y, targetY), ...axisKeys(moves.x, x, targetX)];
    }

    return {keysToward};
})();
