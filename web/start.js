// The page's layout before its first paint, at the end of the first frame's script, after the
// program's first frame (which needs no layout), so that nothing moves when the program starts:
// the keys on screen shown from the start on a touch screen (or as chosen on an earlier visit),
// and the screen sized to its room. The page's style already gives the screen its 4:3 in the
// room; here it gets whole-number pixels where they fit, as soon as the room is laid out.
const pageLayout = (() => {
    const kKeysPreference = 'dishaim.keysOnScreen';
    const canvas = document.getElementById('screen');
    const stage = document.getElementById('stage');
    const listeners = [];

    function storedKeysChoice() {
        try {
            return localStorage.getItem(kKeysPreference);
        } catch (error) {
            return null;  // no storage here: the choice lasts as long as the page
        }
    }

    function storeKeysChoice(shown) {
        try {
            localStorage.setItem(kKeysPreference, shown ? 'shown' : 'hidden');
        } catch (error) {
            // As above.
        }
    }

    const touch = matchMedia('(pointer: coarse)').matches || navigator.maxTouchPoints > 0;
    const choice = storedKeysChoice();
    document.body.dataset.keypad = (choice ? choice === 'shown' : touch) ? 'shown' : 'hidden';
    document.getElementById('keypad').hidden = document.body.dataset.keypad !== 'shown';

    // The 640x200 picture at 4:3. Where whole-number pixel factors come within 5% of 4:3 and fill
    // most of the room, every screen pixel gets the same size; otherwise the picture is scaled to
    // exactly 4:3, always without smoothing.
    function fit() {
        const ratio = window.devicePixelRatio || 1;
        const roomW = stage.clientWidth * ratio, roomH = stage.clientHeight * ratio;
        let widthPx = Math.min(roomW, roomH * 4 / 3);
        let heightPx = widthPx * 3 / 4;
        for (let tall = Math.floor(roomH / 200); tall >= 1; --tall) {
            const wide = Math.max(1, Math.round(tall * 200 * 4 / 3 / 640));
            const w = 640 * wide, h = 200 * tall;
            if (w <= roomW && Math.abs(w / h * 3 / 4 - 1) <= 0.05) {
                if (w * h >= 0.6 * widthPx * heightPx) {
                    widthPx = w;
                    heightPx = h;
                }
                break;
            }
        }
        const width = `${widthPx / ratio}px`, height = `${heightPx / ratio}px`;
        if (canvas.style.width !== width || canvas.style.height !== height) {
            canvas.style.width = width;
            canvas.style.height = height;
        }
        for (const listener of listeners) listener();
    }

    // The room changes with the window, the keys shown or hidden and the figures beside the
    // screen. The observer is told of the room's first size too, before that is painted.
    new ResizeObserver(fit).observe(stage);
    window.addEventListener('resize', fit);

    return {
        fit,
        // `listener()` runs after every fit, when the screen may have moved.
        onFit: (listener) => listeners.push(listener),
        keysChosen: choice !== null,
        storeKeysChoice,
    };
})();
