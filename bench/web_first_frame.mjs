// Times the web page from the start of its load to its first lit frame in headless Chromium,
// beside its floor: a page with nothing but a 640x400 canvas filled in one frame
// (bench/floors/empty_canvas.html), served from the same server to the same browser. Each round
// loads both, in turn and in a fresh browser context each, so nothing comes from a cache; the
// order alternates from round to round. Prints every load's figures for bench/summarize_rounds.py
// (lines "ROUND NAME FIGURE VALUE", tab-separated), in milliseconds on the page's own clock
// (0 = the start of the navigation):
//   floor, dishaim lit_ms    the first picture put on the canvas that is not all black;
//   floor, dishaim paint_ms  the first paint;
//   dishaim first_ms         the first picture put on the canvas;
//   dishaim page_ms          when the page had arrived (with the program's module inside).
//
//   node bench/web_first_frame.mjs --page DIR --floor FILE --chromium BIN [--rounds 15]
//
// The floor is copied into DIR as bench-floor.html to be served beside the page. playwright-core
// comes from tests/browser/node_modules (npm, never a browser download).
import {copyFileSync} from 'node:fs';
import {createRequire} from 'node:module';
import path from 'node:path';

import {startServer} from '../web/serve.mjs';

const require = createRequire(new URL('../tests/browser/package.json', import.meta.url));
const {chromium} = require('playwright-core');

const kTimeoutMs = 30000;
const kWarmupRounds = 2;
const kFloorFile = 'bench-floor.html';
const kChromiumFlags = ['--disable-gpu', '--disable-quic', '--no-first-run',
                        '--disable-background-networking', '--disable-component-update',
                        '--disable-sync'];

function parseArguments(argv) {
    const options = {rounds: '15'};
    for (let i = 0; i < argv.length; i += 2) {
        if (!argv[i].startsWith('--') || i + 1 >= argv.length) {
            throw new Error(`bad argument ${argv[i]}`);
        }
        options[argv[i].slice(2)] = argv[i + 1];
    }
    for (const name of ['page', 'floor', 'chromium']) {
        if (!options[name]) throw new Error(`--${name} is missing`);
    }
    return options;
}

// Runs in the page before its scripts: notes when the canvas first gets a picture, and when first
// a lit one.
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

// Loads `url` in a fresh context; resolves to the load's figures.
async function load(browser, url) {
    const context = await browser.newContext({viewport: {width: 1400, height: 1100}});
    try {
        const page = await context.newPage();
        await page.addInitScript(watchFrames);
        await page.goto(url, {timeout: kTimeoutMs});
        await page.waitForFunction(() => window.__frames.lit !== null &&
                                         performance.getEntriesByName('first-paint').length > 0,
                                   null, {timeout: kTimeoutMs});
        return await page.evaluate(() => ({
            ...window.__frames,
            paint: performance.getEntriesByName('first-paint')[0].startTime,
            page: performance.getEntriesByType('navigation')[0].responseEnd,
        }));
    } finally {
        await context.close();
    }
}

async function main() {
    const options = parseArguments(process.argv.slice(2));
    copyFileSync(options.floor, path.join(options.page, kFloorFile));
    const server = await startServer(options.page, 0);
    const origin = `http://127.0.0.1:${server.address().port}`;
    const pages = [{name: 'floor', url: `${origin}/${kFloorFile}`},
                   {name: 'dishaim', url: `${origin}/`}];
    const browser = await chromium.launch({executablePath: options.chromium, headless: true,
                                           args: kChromiumFlags, timeout: kTimeoutMs});
    try {
        for (let round = -kWarmupRounds; round < Number(options.rounds); ++round) {
            const order = (round + kWarmupRounds) % 2 === 0 ? pages : [...pages].reverse();
            for (const {name, url} of order) {
                const frames = await load(browser, url);
                if (round < 0) continue;
                console.log(`${round}\t${name}\tlit_ms\t${frames.lit.toFixed(2)}`);
                console.log(`${round}\t${name}\tpaint_ms\t${frames.paint.toFixed(2)}`);
                if (name === 'floor') continue;
                console.log(`${round}\t${name}\tfirst_ms\t${frames.first.toFixed(2)}`);
                console.log(`${round}\t${name}\tpage_ms\t${frames.page.toFixed(2)}`);
            }
        }
    } finally {
        await browser.close().catch(() => {});
        server.closeAllConnections();
        await new Promise((resolve) => server.close(resolve));
    }
}

await main();
