// The keys on screen: the keys the program waits for, as thumb-sized buttons, and the line that
// names them. Shown at first on touch devices, behind the "Keys on screen" toggle elsewhere (the
// choice is remembered); a key typed on a real keyboard works beside them all the time.
//
// Each key is the browser key it stands for (KeyboardEvent code, key and modifiers), so it goes
// through the same key table as the keyboard. A set is laid out on a square of 5 x 5 cells that
// keeps its size whatever the set, so the screen above or beside it never moves.
const screenKeys = (() => {
    const kCtrl = 1, kShift = 4;
    const kRepeatDelayMs = 400, kRepeatMs = 70;

    // name: [label, small print, words for a screen reader where the label is a symbol,
    //        KeyboardEvent code, key, modifiers, repeats when held]
    const kKeys = {
        next: ['Next', 'any key', '', 'Space', ' ', 0, false],
        up: ['↑', '', 'up', 'ArrowUp', 'ArrowUp', 0, true],
        down: ['↓', '', 'down', 'ArrowDown', 'ArrowDown', 0, true],
        left: ['←', '', 'left', 'ArrowLeft', 'ArrowLeft', 0, true],
        right: ['→', '', 'right', 'ArrowRight', 'ArrowRight', 0, true],
        fastUp: ['⇑', '8', 'fast up', 'Digit8', '8', 0, true],
        fastDown: ['⇓', '2', 'fast down', 'Digit2', '2', 0, true],
        fastLeft: ['⇐', '4', 'fast left', 'Digit4', '4', 0, true],
        fastRight: ['⇒', '6', 'fast right', 'Digit6', '6', 0, true],
        blowUp: ['Blow up', 'Ctrl+V', '', 'KeyV', 'v', kCtrl, false],
        enter: ['Enter', '', '', 'Enter', 'Enter', 0, false],
        point: ['.', '', 'point', 'Period', '.', 0, false],
        minus: ['-', '', 'minus', 'Minus', '-', 0, false],
        east: ['E', 'east', '', 'KeyE', 'E', kShift, false],
        west: ['W', 'west', '', 'KeyW', 'W', kShift, false],
        backspace: ['⌫', '', 'Backspace', 'Backspace', 'Backspace', 0, true],
        yes: ['Y', 'calculate again', '', 'KeyY', 'Y', kShift, false],
        no: ['N', 'end', '', 'KeyN', 'N', kShift, false],
    };
    for (let digit = 0; digit <= 9; ++digit) {
        kKeys[`digit${digit}`] = [String(digit), '', '', `Digit${digit}`, String(digit), 0, false];
    }

    // Each set's keys with their cells: [name, row, column, rows, columns].
    const kArrows = [['up', 2, 3], ['left', 3, 2], ['right', 3, 4], ['down', 4, 3]];
    const kSets = {
        picture: [['next', 2, 1, 3, 5]],
        map: [...kArrows, ['fastUp', 1, 3], ['fastLeft', 3, 1], ['fastRight', 3, 5],
              ['fastDown', 5, 3], ['blowUp', 1, 4, 2, 2], ['enter', 4, 4, 2, 2]],
        blowup: [...kArrows, ['enter', 4, 4, 2, 2]],
        // A calculator's four rows, on a grid of its own.
        line: [['digit7', 1, 1], ['digit8', 1, 2], ['digit9', 1, 3], ['backspace', 1, 4],
               ['digit4', 2, 1], ['digit5', 2, 2], ['digit6', 2, 3], ['east', 2, 4],
               ['digit1', 3, 1], ['digit2', 3, 2], ['digit3', 3, 3], ['west', 3, 4],
               ['minus', 4, 1], ['digit0', 4, 2], ['point', 4, 3], ['enter', 4, 4]],
        // One row only, so today's figures beside the results have the room.
        question: [['yes', 1, 1, 1, 2], ['no', 1, 4, 1, 2]],
    };

    // The line under the screen for each set: with the keys on screen, and with the keyboard.
    const kHelp = {
        shown: {
            picture: 'Tap the picture, or Next, to go on.',
            map: 'Tap the map to move the cursor there · ⇑ ⇓ ⇐ ⇒ ten pixels · Blow up: 5× · ' +
                 'Enter accepts.',
            blowup: 'Tap to move the cursor there, or use ↑ ↓ ← → · Enter accepts.',
            line: 'The satellite\'s longitude in degrees and Enter (Enter alone: the guide), ' +
                  'then E or W.',
            question: 'Y calculates again · N ends.',
        },
        hidden: {
            picture: 'A click on the picture or any key goes on to the next one.',
            map: 'Arrows move the cursor one pixel, 8 2 4 6 ten; a click on the map moves it ' +
                 'there · Ctrl+V or Alt+U blow-up · Enter accepts.',
            blowup: 'Arrows move the cursor; a click moves it there · Enter accepts.',
            line: 'Type the longitude in degrees and Enter (Enter alone shows the guide), then E ' +
                  'or W · the break key is Ctrl+C, Ctrl+Pause or Ctrl+ScrollLock.',
            question: 'Y calculates again, any other key ends.',
        },
    };

    // The browser key of a key name: {code, key, modifiers}.
    function browserKeyOf(name) {
        const [, , , code, key, modifiers] = kKeys[name];
        return {code, key, modifiers};
    }

    // Builds the keys into `keypad`; `onKey(name)` types one, and `onPointerKey()` is told first
    // when a finger or the mouse pressed it. Returns `showSet(name, fallback)`,
    // which shows the keys of a set ('' for none) and the line for it (`fallback` for none). The
    // keys are shown or hidden from the start as the layout found (`pageLayout`), and the toggle
    // changes that and keeps the choice for the next visit.
    function create({keypad, help, toggle, onKey, onPointerKey}) {
        let held = null;
        const release = () => {
            if (!held) return;
            clearTimeout(held.timer);
            held.button.classList.remove('held');
            held = null;
        };

        function makeKey(name, row, column, rows = 1, columns = 1) {
            const [label, note, spoken, , , , repeats] = kKeys[name];
            const button = document.createElement('button');
            button.type = 'button';
            const wide = label.length > 1 ? ' wide' : '';
            button.className = `key${wide}${name.startsWith('fast') ? ' fast' : ''}`;
            button.dataset.key = name;
            button.style.gridArea = `${row} / ${column} / span ${rows} / span ${columns}`;
            // The name a screen reader gives is the key's own text: a symbol stands for words.
            const shown = document.createElement('span');
            shown.textContent = label;
            button.append(shown);
            if (note) {
                const small = document.createElement('small');
                small.textContent = note;
                button.append(' ', small);
            }
            if (spoken) {
                shown.setAttribute('aria-hidden', 'true');
                const words = document.createElement('span');
                words.className = 'visually-hidden';
                words.textContent = spoken;
                button.append(' ', words);
            }
            // A press types at once; a held move or Backspace repeats like a held key.
            button.addEventListener('pointerdown', (event) => {
                if (event.button !== 0) return;
                release();
                button.setPointerCapture(event.pointerId);
                button.classList.add('held');
                const press = {button, timer: 0};
                held = press;
                onPointerKey();
                onKey(name);
                if (!repeats) return;
                const again = (ms) => {
                    press.timer = setTimeout(() => {
                        onKey(name);
                        again(kRepeatMs);
                    }, ms);
                };
                again(kRepeatDelayMs);
            });
            for (const type of ['pointerup', 'pointercancel', 'lostpointercapture']) {
                button.addEventListener(type, release);
            }
            // A click with no pointer behind it (Enter or Space on the focused button, a screen
            // reader) types the key too; a pointer's click has typed it at pointerdown already.
            button.addEventListener('click', (event) => {
                if (event.detail === 0) onKey(name);
            });
            button.addEventListener('contextmenu', (event) => event.preventDefault());
            return button;
        }

        const sets = new Map();
        for (const [setName, cells] of Object.entries(kSets)) {
            const set = document.createElement('div');
            set.className = 'keyset';
            set.dataset.set = setName;
            set.hidden = true;
            for (const cell of cells) set.append(makeKey(...cell));
            sets.set(setName, set);
            keypad.append(set);
        }
        // A key on screen pressed with a finger or the mouse leaves the focus where it was (the
        // screen, or a field); pressed from the keyboard, it keeps the focus.
        keypad.addEventListener('mousedown', (event) => event.preventDefault());

        let current = '';
        document.body.dataset.keys = current;
        let fallbackHelp = '';
        let shown = false;
        const showHelp = () => {
            help.textContent = current ? kHelp[shown ? 'shown' : 'hidden'][current] : fallbackHelp;
        };
        const setShown = (on) => {
            shown = on;
            keypad.hidden = !on;
            document.body.dataset.keypad = on ? 'shown' : 'hidden';
            toggle.setAttribute('aria-pressed', String(on));
            showHelp();
        };
        let chosen = pageLayout.keysChosen;  // the toggle has been used, now or on an earlier visit
        setShown(document.body.dataset.keypad === 'shown');
        toggle.addEventListener('click', () => {
            chosen = true;
            setShown(!shown);
            pageLayout.storeKeysChoice(shown);
        });
        // A touch on a device that did not say it has a touch screen brings the keys, once.
        window.addEventListener('touchstart', () => {
            if (!shown && !chosen) setShown(true);
        }, {once: true, passive: true});

        return {
            showSet(name, fallback = '') {
                fallbackHelp = fallback;
                if (name !== current) {
                    release();
                    current = name;
                    sets.forEach((set, setName) => { set.hidden = setName !== name; });
                    document.body.dataset.keys = name;
                }
                showHelp();
            },
        };
    }

    return {create, browserKeyOf};
})();
