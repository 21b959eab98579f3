// The page around the program: the canvas, the key queue, the refusal tones and the line under
// the canvas. The program (web_platform.cpp) reaches all of it through `Module.page`; keys are
// translated by the program's own table (`dishaimTranslateKey`) as they are typed.
Module.page = (() => {
    const canvas = document.getElementById('screen');
    const context = canvas.getContext('2d', {alpha: false});
    const image = context.createImageData(640, 200);
    const status = document.getElementById('status');
    const restartButton = document.getElementById('restart');

    const keys = [];
    let wakeUp = null;
    let restartRequested = false;
    let audio = null;
    let toneEndS = 0;

    function wake() {
        if (wakeUp) {
            const resolve = wakeUp;
            wakeUp = null;
            resolve();
        }
    }

    // ---- Keys -----------------------------------------------------------------------------------
    const kModifierCtrl = 1, kModifierAlt = 2, kModifierShift = 4, kModifierAltGraph = 8;

    function startAudio() {
        // Browsers let sound start only after a user gesture: the first key is one.
        try {
            if (!audio) audio = new AudioContext();
            if (audio.state === 'suspended') audio.resume();
        } catch (error) {
            audio = null;
        }
    }

    canvas.addEventListener('keydown', (event) => {
        startAudio();
        if (!Module.calledRun || event.isComposing) return;
        const modifiers = (event.ctrlKey ? kModifierCtrl : 0) | (event.altKey ? kModifierAlt : 0) |
                          (event.shiftKey ? kModifierShift : 0) |
                          (event.getModifierState('AltGraph') ? kModifierAltGraph : 0);
        // A direct call: the program sleeps in a wait, where ccall would take it for a sleep of
        // its own. The strings live on the stack below the sleeping program's frames.
        const stack = stackSave();
        const packed = Module._dishaimTranslateKey(allocateUTF8OnStack(event.code),
                                                   allocateUTF8OnStack(event.key), modifiers);
        stackRestore(stack);
        if (packed < 0) return;
        event.preventDefault();
        keys.push(packed);
        wake();
    });
    // A click anywhere on the page but the button gives the screen the keyboard.
    document.addEventListener('click', (event) => {
        if (event.target !== restartButton) canvas.focus();
    });

    // ---- Fitting the screen to the window --------------------------------------------------------
    // The 640x200 picture at 4:3. Where whole-number pixel factors come within 5% of 4:3 and fill
    // most of the room, every source pixel gets the same size; otherwise the picture is scaled to
    // exactly 4:3, always without smoothing.
    function fit() {
        const stage = document.getElementById('stage');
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
    window.addEventListener('resize', fit);
    fit();

    return {
        takeKey: () => (keys.length ? keys.shift() : -1),
        peekKey: () => (keys.length ? keys[0] : -1),
        clearKeys: () => { keys.length = 0; },
        waitForEvent: (timeoutMs) => new Promise((resolve) => {
            const timer = setTimeout(() => { wakeUp = null; resolve(); }, timeoutMs);
            wakeUp = () => { clearTimeout(timer); resolve(); };
        }),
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
        runStarted: () => {
            restartButton.hidden = true;
            status.textContent = '';
            document.body.dataset.run = 'running';
            canvas.focus();
        },
        runEnded: (exitStatus, report) => {
            status.textContent = `program ended, exit status ${exitStatus}` +
                                 (report ? `: ${report}` : '');
            document.body.dataset.run = 'ended';
            document.body.dataset.exitStatus = String(exitStatus);
            restartButton.hidden = false;
        },
        takeRestartRequest: () => {
            const asked = restartRequested;
            restartRequested = false;
            return asked;
        },
        requestRestart: () => {
            restartRequested = true;
            wake();
        },
    };
})();

document.getElementById('restart').addEventListener('click', () => Module.page.requestRestart());
Module.canvas = document.getElementById('screen');
Module.print = (text) => console.log(text);
Module.printErr = (text) => console.error(text);
Module.onAbort = (what) => {
    document.getElementById('status').textContent = `program stopped: ${what}`;
    document.body.dataset.run = 'aborted';
};
