// The page around the program: the canvas, the keys (the keyboard's and those on screen), taps
// on the map, the refusal tones and the lines under the canvas. The program runs in the
// browser's own event loop: a key typed, a timer run out or a new run each call into it
// (`dishaimPump`), and it comes back at once with what it waits for. It reaches the page only
// through `Module.page.showFrame` and `Module.page.playTone`; it sees nothing of the page but
// keys.
Module.page = (() => {
    const canvas = document.getElementById('screen');
    const context = canvas.getContext('2d', {alpha: false});
    const image = context.createImageData(640, 200);
    const status = document.getElementById('status');
    const exitNote = document.getElementById('exit');
    const notice = document.getElementById('notice');
    const restartButton = document.getElementById('restart');

    const kPictureNames = ['REDAVOZ.OVL', 'VUZERI1.OVL', 'DIZUDO2.OVL', 'USA.OVL', 'END.OVL',
                           'VEKLOGO.OVL'];
    const kWaitForInput = 0, kClosingPause = 1, kEnded = 2;
    const kClosingPauseMs = 1500;
    const kBreakStatus = 130;

    let front = 0;         // the program's front-end, once the module is up
    let phase = 'loading';  // 'running', 'pause' (the closing pause), 'ended'
    let waiting = false;    // the last pump came back waiting for input
    let blinkTimer = 0;
    let startedOnce = false;  // the first pump, up to the title picture's wait, has run
    let keysTyped = 0;
    let audio = null;
    let toneEndS = 0;

    // The pictures are fetched while the module loads; a missing one is missing to the program.
    // The run starts as soon as the title picture is in, the only one it opens before its first
    // wait for a key; it goes on past that wait once every picture has come.
    const pictureStore = new Map();
    const fetchPicture = async (name) => {
        try {
            const response = await fetch(name);
            if (response.ok) pictureStore.set(name, new Uint8Array(await response.arrayBuffer()));
        } catch (error) {
            // A picture that cannot be fetched is missing to the program.
        }
        if (front) addPicture(name);
    };
    let titleIn = false;
    const titleFetched = fetchPicture(kPictureNames[0]).then(() => { titleIn = true; });
    const allFetched = Promise.all([titleFetched, ...kPictureNames.slice(1).map(fetchPicture)]);
    let allPicturesIn = false;

    function addPicture(name) {
        const bytes = pictureStore.get(name);
        if (!bytes) return;
        const namePtr = Module._malloc(name.length + 1);
        stringToUTF8(name, namePtr, name.length + 1);
        const bytesPtr = Module._malloc(bytes.length);
        HEAPU8.set(bytes, bytesPtr);
        Module._dishaimAddPicture(front, namePtr, bytesPtr, bytes.length);
        Module._free(bytesPtr);
        Module._free(namePtr);
    }

    // ---- Keys -----------------------------------------------------------------------------------
    const kModifierCtrl = 1, kModifierAlt = 2, kModifierShift = 4, kModifierAltGraph = 8;

    // The packed PC key of a browser key (code + 256 * scan code), the break key, or -1.
    function translateKey(code, key, modifiers) {
        return ccall('dishaimTranslateKey', 'number', ['string', 'string', 'number'],
                     [code, key, modifiers]);
    }

    function startAudio() {
        // Browsers let sound start only after a user gesture: the first key is one.
        try {
            if (!audio) audio = new AudioContext();
            if (audio.state === 'suspended') audio.resume();
        } catch (error) {
            audio = null;
        }
    }

    function typeKeys(packedKeys) {
        if (!front || phase === 'ended') return;
        keysTyped += packedKeys.length;
        for (const packed of packedKeys) Module._dishaimPushKey(front, packed);
        pump();
    }

    canvas.addEventListener('keydown', (event) => {
        startAudio();
        if (!front || event.isComposing) return;
        const modifiers = (event.ctrlKey ? kModifierCtrl : 0) | (event.altKey ? kModifierAlt : 0) |
                          (event.shiftKey ? kModifierShift : 0) |
                          (event.getModifierState('AltGraph') ? kModifierAltGraph : 0);
        const packed = translateKey(event.code, event.key, modifiers);
        if (packed < 0) return;
        event.preventDefault();
        typeKeys([packed]);
    });

    // The keys on screen are browser keys too, through the same table.
    const packedByName = new Map();
    function packedOf(name) {
        if (!packedByName.has(name)) {
            const {code, key, modifiers} = screenKeys.browserKeyOf(name);
            packedByName.set(name, translateKey(code, key, modifiers));
        }
        return packedByName.get(name);
    }
    const keys = screenKeys.create({
        keypad: document.getElementById('keypad'),
        help: document.getElementById('help'),
        toggle: document.getElementById('keys-toggle'),
        onKey: (name) => {
            startAudio();
            typeKeys([packedOf(name)]);
        },
    });

    // The set of keys the program waits for, from its wait and its step.
    // The program's station and satellite, for the figures beside the screen.
    const program = {
        value: (which) => Module._dishaimStationValue(front, which),
        satelliteSide: () => UTF8ToString(Module._dishaimSatelliteSide(front)),
    };

    // What the page offers for the program's wait, by the core's name for it: "picture", "map",
    // "blowup", "line", "question", or "" while the program works or has ended.
    function awaited() {
        return UTF8ToString(Module._dishaimAwaited(front));
    }

    // A click anywhere on the page but the button gives the screen the keyboard.
    document.addEventListener('click', (event) => {
        if (event.target !== restartButton) canvas.focus();
    });
    restartButton.addEventListener('click', () => {
        if (front) startRun();
    });

    // ---- Tap to place ---------------------------------------------------------------------------
    // A tap (or a click) on the map or the blow-up view types the moves that bring the cursor to
    // the screen pixel under it. A press that moves on before it lifts is no tap.
    const kTapSlopPx = 12;
    let tapStart = null;
    let pendingTap = null;  // a tap while the program still works on keys: its pixel

    const placesCursor = (set) => set === 'map' || set === 'blowup';

    function cursor() {
        return {x: Module._dishaimCursor(front, 0), y: Module._dishaimCursor(front, 1)};
    }

    // The core types the moves toward the point, by the view's own moves and geometry.
    function placeCursor(point) {
        if (!placesCursor(document.body.dataset.keys)) return;
        if (!waiting) {
            pendingTap = point;
            return;
        }
        if (Module._dishaimTypeKeysTowardPoint(front, point.x, point.y) > 0) {
            keysTyped += 1;
            pump();
        }
    }

    canvas.addEventListener('pointerdown', (event) => {
        if (!event.isPrimary || event.button !== 0) return;
        tapStart = {id: event.pointerId, x: event.clientX, y: event.clientY};
    });
    canvas.addEventListener('pointerup', (event) => {
        const start = tapStart;
        tapStart = null;
        if (!start || start.id !== event.pointerId || !front || phase !== 'running') return;
        if (Math.hypot(event.clientX - start.x, event.clientY - start.y) > kTapSlopPx) return;
        // The canvas's CSS box shows the 640x200 screen, stretched to 4:3.
        const box = canvas.getBoundingClientRect();
        const x = (start.x - box.left) * 640 / box.width;
        const y = (start.y - box.top) * 200 / box.height;
        startAudio();
        placeCursor({x: Math.min(Math.max(x, 0), 640), y: Math.min(Math.max(y, 0), 200)});
    });
    canvas.addEventListener('pointercancel', () => { tapStart = null; });

    // ---- Running the program ---------------------------------------------------------------------
    function scheduleBlink() {
        clearTimeout(blinkTimer);
        const ms = Module._dishaimMsUntilBlinkChange(front, performance.now());
        if (ms < 0) return;
        blinkTimer = setTimeout(() => {
            Module._dishaimPresent(front, performance.now());
            scheduleBlink();
        }, ms + 1);
    }

    function pump() {
        if (phase !== 'running' || (!allPicturesIn && startedOnce)) return;
        startedOnce = true;
        const result = Module._dishaimPump(front, performance.now());
        waiting = result === kWaitForInput;
        scheduleBlink();
        if (result === kWaitForInput) {
            const now = awaited();
            keys.showSet(now);
            Module.figuresPanel.follow(now, program);
            if (pendingTap) {
                const pixel = pendingTap;
                pendingTap = null;
                placeCursor(pixel);
            }
        } else if (result === kClosingPause) {
            phase = 'pause';
            keys.showSet('');
            setTimeout(() => {
                phase = 'running';
                pump();
            }, kClosingPauseMs);
        } else if (result === kEnded) {
            runEnded();
        } else {
            setTimeout(pump, 0);
        }
    }

    function startRun() {
        Module._dishaimStartRun(front, performance.now());
        phase = 'running';
        pendingTap = null;
        restartButton.hidden = true;
        status.textContent = '';
        exitNote.textContent = '';
        document.body.dataset.run = 'running';
        canvas.focus();
        pump();
    }

    // What happened, in words; the exit status (and a report's place) in small print.
    function endWords(exitStatus, report) {
        if (exitStatus === 0) return 'The program has ended.';
        if (exitStatus === kBreakStatus) return 'Stopped with Ctrl+C.';
        const message = report.replace(/ at address .*$/, '');
        return message ? `The program stopped: ${message}.` : 'The program stopped.';
    }

    function runEnded() {
        phase = 'ended';
        const exitStatus = Module._dishaimExitStatus(front);
        const report = UTF8ToString(Module._dishaimReport(front));
        status.textContent = endWords(exitStatus, report);
        const reportShown = exitStatus !== 0 && exitStatus !== kBreakStatus && report;
        exitNote.textContent = `exit status ${exitStatus}` + (reportShown ? ` · ${report}` : '');
        document.body.dataset.run = 'ended';
        document.body.dataset.exitStatus = String(exitStatus);
        restartButton.hidden = false;
        keys.showSet('', 'Start again runs the program from its first picture.');
    }

    Module.onRuntimeInitialized = async () => {
        front = Module._dishaimCreate();
        pictureStore.forEach((bytes, name) => addPicture(name));
        if (!titleIn) await titleFetched;
        startRun();
        requestAnimationFrame(() => setTimeout(keys.restoreChoice, 0));
        await allFetched;
        allPicturesIn = true;
        pump();
    };

    offline.start({
        mayRestart: () => keysTyped === 0,
        onNewBuild: () => { notice.hidden = false; },
    });

    // ---- Fitting the screen to the room ----------------------------------------------------------
    // The 640x200 picture at 4:3. Where whole-number pixel factors come within 5% of 4:3 and fill
    // most of the room, every source pixel gets the same size; otherwise the picture is scaled to
    // exactly 4:3, always without smoothing.
    const stage = document.getElementById('stage');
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
        canvas.style.width = `${widthPx / ratio}px`;
        canvas.style.height = `${heightPx / ratio}px`;
    }
    // The room changes with the window, the keys shown or hidden and the panel beside the screen.
    new ResizeObserver(fit).observe(stage);
    window.addEventListener('resize', fit);
    fit();

    return {
        translateKey,
        cursor,
        showFrame: (rgba) => {
            image.data.set(rgba);
            context.putImageData(image, 0, 0);
        },
        playTone: (frequencyHz, durationMs) => {
            if (!audio || audio.state !== 'running') return;
            const startS = Math.max(audio.currentTime, toneEndS);
            toneEndS = startS + durationMs / 1000;
            const oscillator = audio.createOscillator();
            const gain = audio.createGain();
            oscillator.type = 'square';
            oscillator.frequency.value = frequencyHz;
            gain.gain.value = 0.15;
            oscillator.connect(gain).connect(audio.destination);
            oscillator.start(startS);
            oscillator.stop(toneEndS);
        },
    };
})();

Module.print = (text) => console.log(text);
Module.printErr = (text) => console.error(text);
Module.onAbort = (what) => {
    document.getElementById('status').textContent = `The page stopped: ${what}`;
    document.body.dataset.run = 'aborted';
};
