// The page around the program: the canvas, the keys (the keyboard's and those on screen), taps
// on the screen, the refusal tones, the lines under the canvas, the program's text for a screen
// reader and the switch to the aiming view. The program runs in the browser's own event loop: a
// key typed, a timer run out or a new run each call into it (`dishaimPump`), and it comes back at
// once with what it waits for. It reaches the page only through `Module.page.showFrame` and
// `Module.page.playTone`; it sees nothing of the page but keys. The page's first script
// (web/first_frame.js) has made the program's front-end and shown its first picture; this takes the
// run over from there.
Module.page = (() => {
    const canvas = document.getElementById('screen');
    const stage = document.getElementById('stage');
    const marker = document.getElementById('marker');
    const status = document.getElementById('status');
    const exitNote = document.getElementById('exit');
    const notice = document.getElementById('notice');
    const restartButton = document.getElementById('restart');

    const kOtherPictures = ['VUZERI1.OVL', 'DIZUDO2.OVL', 'USA.OVL', 'END.OVL', 'VEKLOGO.OVL'];

    const front = firstFrame.front;  // the program's front-end, 0 where the module failed
    let phase = 'loading';  // 'running', 'pause' (the closing pause), 'ended'
    let waiting = false;    // the last pump came back waiting for input
    let blinkTimer = 0;
    let keysTyped = 0;
    let audio = null;
    let toneEndS = 0;
    let keys = null;        // the keys on screen, made once the first picture is shown
    let firstFrameShown = false;

    // ---- The pictures ---------------------------------------------------------------------------
    // The title picture is the only one the program opens before its first wait for a key, so it
    // alone comes with the page; the others are fetched once the first frame is shown, and the
    // run goes on past its first wait when they are in. A picture that cannot be fetched is
    // missing to the program.
    const fetchPicture = async (name) => {
        try {
            const response = await fetch(name);
            if (response.ok && front) {
                firstFrame.addPicture(front, name, new Uint8Array(await response.arrayBuffer()));
            }
        } catch (error) {
            // Missing, as above.
        }
    };
    let othersFetched = null;
    let allPicturesIn = false;

    // What the first frame does not need: the other pictures, the keys on screen, the worker
    // that keeps the page for offline use.
    function afterFirstFrame() {
        pageLayout.onFit(placeMarker);
        othersFetched = Promise.all(kOtherPictures.map(fetchPicture)).then(() => {
            allPicturesIn = true;
            pump();
        });
        keys = screenKeys.create({
            keypad: document.getElementById('keypad'),
            help: document.getElementById('help'),
            toggle: document.getElementById('keys-toggle'),
            onKey: (name) => {
                startAudio();
                typeKeys([packedOf(name)]);
            },
            // A key on screen pressed with a finger or the mouse gives the keyboard to the
            // program too, but for a field the user is typing in.
            onPointerKey: () => {
                const active = document.activeElement;
                const typing = active && active.matches('input, select, textarea');
                if (!typing) canvas.focus({preventScroll: true});
            },
        });
        keys.showSet(phase === 'ended' ? '' : awaited());
        offline.start({
            afterPageFiles: othersFetched,
            mayRestart: () => keysTyped === 0,
            onNewBuild: () => { notice.hidden = false; },
            onReady: () => { document.getElementById('offline').hidden = false; },
        });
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

    // The program has the keyboard while its screen has the focus. Tab leaves the screen, as it
    // leaves any control, except where the program types a line and takes Tab as a key.
    canvas.addEventListener('keydown', (event) => {
        startAudio();
        if (!front || event.isComposing) return;
        if (event.key === 'Tab' && !event.ctrlKey && !event.altKey && awaited() !== 'line') return;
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

    // What the page offers for the program's wait, by the core's name for it: "picture", "map",
    // "blowup", "line", "question", or "" while the program works or has ended.
    function awaited() {
        return front ? UTF8ToString(Module._dishaimAwaited(front)) : '';
    }

    // The status line during the run: where the program is, in a few words a screen reader gives
    // when they change.
    const kStageWords = {
        picture: 'A picture',
        map: 'The map',
        blowup: 'The blow-up view',
        line: 'A line to type',
        question: 'The results',
    };

    // The program's station and satellite, for the figures beside the screen and the aiming view.
    const program = {
        value: (which) => Module._dishaimStationValue(front, which),
        satelliteSide: () => UTF8ToString(Module._dishaimSatelliteSide(front)),
    };

    // What the user used last, for the screen's focus ring.
    document.addEventListener('keydown', () => { document.body.dataset.input = 'keyboard'; }, true);
    document.addEventListener('pointerdown', () => {
        document.body.dataset.input = 'pointer';
    }, true);

    restartButton.addEventListener('click', () => {
        if (front) startRun();
    });

    // ---- Taps on the screen --------------------------------------------------------------------
    // A tap (or a click) on a picture that waits for any key is a key; on the map or the blow-up
    // view it types the moves that bring the cursor to name the point under it, by the view's own
    // moves (the core works them out). A press that moves on before it lifts is no tap.
    const kTapSlopPx = 12;
    let tapStart = null;
    let pendingTap = null;  // a tap while the program still works on keys: its point

    function cursor() {
        return {x: Module._dishaimCursor(front, 0), y: Module._dishaimCursor(front, 1)};
    }

    function tapAt(point) {
        if (!waiting) {
            pendingTap = point;
            return;
        }
        const now = awaited();
        if (now === 'picture') {
            typeKeys([packedOf('next')]);
        } else if (Module._dishaimTypeKeysTowardPoint(front, point.x, point.y) > 0) {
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
        tapAt({x: Math.min(Math.max(x, 0), 640), y: Math.min(Math.max(y, 0), 200)});
    });
    canvas.addEventListener('pointercancel', () => { tapStart = null; });

    // ---- The marker ----------------------------------------------------------------------------
    // Where a screen pixel is small, a ring outside the picture around the point the cursor names,
    // so the eye finds the program's own ring of three pixels.
    const kMarkerBelowCssPxPerPixel = 1.5;
    function placeMarker() {
        const x = front && waiting ? Module._dishaimNamedPoint(front, 0) : -1;
        // Where no cursor is placed the layout is not asked for (it is not at the first frame).
        const box = x < 0 ? null : canvas.getBoundingClientRect();
        if (!box || box.width / 640 >= kMarkerBelowCssPxPerPixel) {
            marker.hidden = true;
            return;
        }
        const y = Module._dishaimNamedPoint(front, 1);
        const room = stage.getBoundingClientRect();
        marker.style.left = `${box.left - room.left + x * box.width / 640}px`;
        marker.style.top = `${box.top - room.top + y * box.height / 200}px`;
        marker.hidden = false;
    }

    // ---- Running the program -------------------------------------------------------------------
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
        // The first script ran the first pump, up to the title picture's wait; the run goes on
        // once the other pictures are in.
        if (phase !== 'running' || !allPicturesIn) return;
        follow(UTF8ToString(Module._dishaimPump(front, performance.now())));
    }

    // What the page does for a pump's result.
    function follow(result) {
        waiting = result === 'wait';
        scheduleBlink();
        if (result === 'wait') {
            const now = awaited();
            status.textContent = kStageWords[now] ?? '';
            if (keys) keys.showSet(now);
            placeMarker();
            screenText.follow(front);
            Module.figuresPanel.follow(now, program);
            if (pendingTap) {
                const point = pendingTap;
                pendingTap = null;
                tapAt(point);
            }
        } else if (result === 'pause') {
            phase = 'pause';
            waiting = false;
            status.textContent = '';
            if (keys) keys.showSet('');
            placeMarker();
            screenText.follow(front);
            setTimeout(() => {
                phase = 'running';
                pump();
            }, Module._dishaimClosingPauseMs());
        } else if (result === 'ended') {
            runEnded();
        } else {
            setTimeout(pump, 0);
        }
    }

    function startRun() {
        Module._dishaimStartRun(front, performance.now());
        runStarted();
        pump();
    }

    // The page as a run starts; the run's first pump follows.
    function runStarted() {
        phase = 'running';
        pendingTap = null;
        restartButton.hidden = true;
        status.textContent = '';
        exitNote.textContent = '';
        document.body.dataset.run = 'running';
        // The screen takes the keyboard once its first picture is up, unless the user is elsewhere.
        requestAnimationFrame(() => {
            if (!document.activeElement || document.activeElement === document.body ||
                document.activeElement === restartButton) {
                canvas.focus({preventScroll: true});
            }
        });
    }

    // What happened, in words; the exit status (and a report's place) in small print.
    function endWords(kind, report) {
        if (kind === 'orderly') return 'The program has ended.';
        if (kind === 'break') return 'Stopped with Ctrl+C.';
        const message = report.replace(/ at address .*$/, '');
        return message ? `The program stopped: ${message}.` : 'The program stopped.';
    }

    function runEnded() {
        phase = 'ended';
        waiting = false;
        const exitStatus = Module._dishaimExitStatus(front);
        const kind = UTF8ToString(Module._dishaimEndKind(front));
        const report = UTF8ToString(Module._dishaimReport(front));
        status.textContent = endWords(kind, report);
        const reportShown = kind === 'error' && report;
        exitNote.textContent = `exit status ${exitStatus}` + (reportShown ? ` · ${report}` : '');
        document.body.dataset.run = 'ended';
        document.body.dataset.exitStatus = String(exitStatus);
        restartButton.hidden = false;
        placeMarker();
        screenText.follow(front);
        if (keys) keys.showSet('', 'Start again runs the program from its first picture.');
    }

    // ---- The views -----------------------------------------------------------------------------
    // The program and the aiming view, as two tabs; the program runs on while the other is shown.
    const app = document.getElementById('app');
    const tabs = [document.getElementById('tab-program'), document.getElementById('tab-aim')];
    function showView(name) {
        app.dataset.view = name;
        document.getElementById('aim').hidden = name !== 'aim';
        tabs.forEach((tab) => {
            const selected = tab.id === `tab-${name}`;
            tab.setAttribute('aria-selected', String(selected));
            tab.tabIndex = selected ? 0 : -1;
        });
        if (name === 'aim') aimView.open(aimProgram);
        pageLayout.fit();
    }
    tabs.forEach((tab, index) => {
        tab.addEventListener('click', () => showView(index === 0 ? 'program' : 'aim'));
        tab.addEventListener('keydown', (event) => {
            if (event.key !== 'ArrowLeft' && event.key !== 'ArrowRight') return;
            event.preventDefault();
            const other = tabs[1 - index];
            other.focus();
            showView(other.id === 'tab-program' ? 'program' : 'aim');
        });
    });

    // What the aiming view asks of the program: its station as the map shows it, and its cursor
    // moved toward a place by the program's own keys, as a tap does.
    const aimProgram = {
        onMap: (latitudeDeg, longitudeWestDeg) =>
            Module._dishaimOnMap(latitudeDeg, longitudeWestDeg) === 1,
        placing: () => front && waiting && (awaited() === 'map' || awaited() === 'blowup'),
        moveCursorToward: (latitudeDeg, longitudeWestDeg) => {
            if (!front || !waiting) return 0;
            const typed = Module._dishaimTypeKeysTowardPlace(front, latitudeDeg, longitudeWestDeg);
            if (typed > 0) {
                keysTyped += 1;
                pump();
            }
            return typed;
        },
        // The readouts of the map or the blow-up view as they stand; null before the map.
        readouts: () => {
            const readouts = {latitude: Module._dishaimReadout(front, 0),
                              longitude: Module._dishaimReadout(front, 1)};
            return front && readouts.latitude !== 0 ? readouts : null;
        },
        // The satellite the program was given; null before it asked for one.
        satellite: () => {
            const longitude = front ? program.value(2) : 0;
            return longitude > 0 ? {longitude, side: program.satelliteSide()} : null;
        },
    };

    // The first frame needs nothing of the rest of the page: what it does not need comes after it.
    function firstFrameShownNow() {
        firstFrameShown = true;
        requestAnimationFrame(() => setTimeout(afterFirstFrame, 0));
    }

    // The run the first script started, up to its first wait.
    if (front) {
        runStarted();
        follow(firstFrame.firstPump);
    }
    if (firstFrame.shown) firstFrameShownNow();

    return {
        translateKey,
        cursor,
        awaited,
        showFrame: (rgba) => {
            firstFrame.draw(rgba);
            if (!firstFrameShown) firstFrameShownNow();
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

