// The program's first frame, in the page's first script, before the rest of the page is read: the
// module the page carries compiled and instantiated at once with the imports the module's loader
// gives, a front-end made, the title picture handed to it and the run pumped up to its first wait,
// its picture drawn in the canvas. The page around the program (web/page.js, in the page's second
// script) takes the run over from there: `firstFrame.front` and the first pump's result.
const firstFrame = (() => {
    const canvas = document.getElementById('screen');
    const context = canvas.getContext('2d', {alpha: false});
    const kTitlePicture = 'REDAVOZ.OVL';

    // The program's module and its title picture come inside the page (base64 in a data block
    // each, by web/assemble_page.mjs), so the first frame needs no request of its own.
    function carriedBytes(id) {
        const text = document.getElementById(id).textContent;
        if (Uint8Array.fromBase64) return Uint8Array.fromBase64(text);
        const binary = atob(text);
        const bytes = new Uint8Array(binary.length);
        for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
        return bytes;
    }

    // Hands a picture file to the program's front-end, which copies it.
    function addPicture(front, name, bytes) {
        const namePtr = Module._malloc(name.length + 1);
        stringToUTF8(name, namePtr, name.length + 1);
        const bytesPtr = Module._malloc(bytes.length);
        HEAPU8.set(bytes, bytesPtr);
        Module._dishaimAddPicture(front, namePtr, bytesPtr, bytes.length);
        Module._free(bytesPtr);
        Module._free(namePtr);
    }

    const state = {
        front: 0,         // the program's front-end, once the module is up
        firstPump: '',    // what the first pump came back with ("wait", "busy", ...)
        shown: false,     // a picture is on the canvas
        addPicture,
        // `rgba` is the program's picture in its own memory, put on the canvas without a copy.
        draw(rgba) {
            const pixels = new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, rgba.length);
            context.putImageData(new ImageData(pixels, 640, 200), 0, 0);
            state.shown = true;
        },
    };

    Module.instantiateWasm = (imports, receive) => {
        try {
            receive(new WebAssembly.Instance(new WebAssembly.Module(carriedBytes('program-module')),
                                             imports));
        } catch (error) {
            Module.onAbort(String(error));
        }
        return {};
    };

    Module.onRuntimeInitialized = () => {
        const front = Module._dishaimCreate();
        addPicture(front, kTitlePicture, carriedBytes('title-picture'));
        Module._dishaimStartRun(front, performance.now());
        state.firstPump = UTF8ToString(Module._dishaimPump(front, performance.now()));
        state.front = front;
    };

    // Until the page around the program is read, its frames go straight to the canvas and its
    // tones nowhere (no key has been typed yet, so no sound may start).
    Module.page = {showFrame: state.draw, playTone: () => {}};
    Module.print = (text) => console.log(text);
    Module.printErr = (text) => console.error(text);
    Module.onAbort = (what) => {
        document.getElementById('status').textContent = `The page stopped: ${what}`;
        document.body.dataset.run = 'aborted';
    };
    return state;
})();
