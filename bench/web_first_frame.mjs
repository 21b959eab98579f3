// Times the web page from the start of its load to its first frame in headless Chromium: the
// first picture put on the canvas, and the first one that is not all black (the title picture).
// Each load is a fresh browser context, so nothing comes from a cache. Prints the median of the
// loads in milliseconds, measured on the page's own clock (0 = the start of the navigation), and
// for comparison when the wasm file had arrived.
//
//   node bench/web_first_frame.mjs --page DIR --chromium BIN [--loads 5]
//
// playwright-core comes from tests/browser/node_modules (npm, never a browser download).
import {createRequire} from 'node:module';

import {startServer} from '../web/serve.mjs';

const require = createRequire(new URL('../tests/browser/package.json', import.meta.url));
const {chromium} = require('playwright-core');

const kTimeoutMs = 30000;
const kChromiumFlags = ['--disable-gpu', '--disable-quic', '--no-first-run',
                        '--disable-background-networking', '--disable-component-update',
                        '--disable-sync'];

function parseArguments(argv) {
    const options = {loads: '5'};
    for (let i = 0; i < argv.length; i += 2) {
        if (!argv[i].startsWith('--') || i + 1 >= argv.length) throw new Error(`bad argument ${argv[i]}`);
        options[argv[i].slice(2)] = argv[i + 1];
    }
    for (const name of ['page', 'chromium']) {
        if (!options[name]) throw new Error(`--${name} is missing`);
    }
    return options;
}

// Runs in the page before its scripts: notes when the canvas first gets a picture.
function watchFrames() {
    const put = CanvasRenderingContext2D.prototype.putImageData;
    window.__frames = {first: null, lit: null};
    CanvasRenderingContext2D.prototype.putImageData = function (image, ...rest) {
        const result = put.call(this, image, ...rest);
        const now = performance.now();
        if (window.__frames.first === null) window.__frames.first = now;
        if (window.__frames.lit === null) {
            const data = image.data;
            for (let i = 0; i < data.length; i += 4) {
                if (data[i] | data[i + 1] | data[i + 2]) {
                    window.__frames.lit = now;
                    break;
                }
            }
        }
        return result;
    };
}

function median(values) {
    const sorted = [...values].sort((a, b) => a - b);
    return sorted[Math.floor((sorted.length - 1) / 2)];
}

async function main() {
    const options = parseArguments(process.argv.slice(2));
    const server = await startServer(options.page, 0);
    const browser = await chromium.launch({executablePath: options.chromium, headless: true,
                                           args: kChromiumFlags, timeout: kTimeoutMs});
    const first = [];
    const lit = [];
    const wasm = [];
    try {
        for (let load = 0; load < Number(options.loads); ++load) {
            const context = await browser.newContext({viewport: {width: 1400, height: 1100}});
            const page = await context.newPage();
            await page.addInitScript(watchFrames);
            await page.goto(`http://127.0.0.1:${server.address().port}/`, {timeout: kTimeoutMs});
            await page.waitForFunction(() => window.__frames.lit !== null, null,
                                       {timeout: kTimeoutMs});
            const frames = await page.evaluate(() => ({
                ...window.__frames,
                wasm: performance.getEntriesByType('resource')
                          .find((entry) => entry.name.endsWith('/dishaim.wasm'))?.responseEnd ?? NaN,
            }));
            first.push(frames.first);
            lit.push(frames.lit);
            wasm.push(frames.wasm);
            await context.close();
        }
    } finally {
        await browser.close().catch(() => {});
        server.closeAllConnections();
        await new Promise((resolve) => server.close(resolve));
    }
    console.log(`first-frame-ms ${median(first).toFixed(1)}`);
    console.log(`title-frame-ms ${median(lit).toFixed(1)}`);
    console.log(`wasm-arrived-ms ${median(wasm).toFixed(1)}`);
    console.log(`loads ${first.length}`);
}

await main();
