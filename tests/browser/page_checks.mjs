// What the browser tests share: the arguments, the results, the headless runner as the
// reference, reading the canvas back (pixels, and cells through the glyph table), what the
// screens may differ in (the map's ring cursor, the blinking text cursor), the moves a tap on the
// map should type, and a watch on everything a page logs, requests and fails.
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

import {startServer} from '../../web/serve.mjs';

export const kWidthPx = 640;
export const kHeightPx = 200;
export const kStepTimeoutMs = 15000;
export const kChromiumFlags = ['--disable-gpu', '--disable-quic', '--no-first-run',
                               '--disable-background-networking', '--disable-component-update',
                               '--disable-sync'];

// ---- Arguments and results ---------------------------------------------------------------------

// `--name value` pairs; every name of `required` must be there.
export function parseArguments(argv, required) {
    const options = {};
    for (let i = 0; i < argv.length; i += 2) {
        if (!argv[i].startsWith('--') || i
            + 1 >= argv.length) throw new Error(`bad argument ${argv[i]}`);
        options[argv[i].slice(2)] = argv[i + 1];
    }
    for (const name of required) {
        if (!options[name]) throw new Error(`--${name} is missing`);
    }
    return options;
}

// Serves the page's DIRECTORY on a free port while BODY(origin) runs, and stops the server on
// every path, the connections a browser left open included.
export async function withPageServer(directory, body) {
    const server = await startServer(directory, 0);
    try {
        return await body(`http://127.0.0.1:${server.address().port}/`);
    } finally {
        server.closeAllConnections();
        await new Promise((resolve) => server.close(resolve));
    }
}

export const results = {passed: 0, failed: 0};

export function check(name, ok, detail = '') {
    if (ok) {
        results.passed += 1;
        console.log(`ok   ${name}`);
    } else {
        results.failed += 1;
        console.log(`FAIL ${name}${detail ? `\n     ${detail.replace(/\n/g, '\n     ')}` : ''}`);
    }
    return ok;
}

// Prints the tally under `label` and sets the exit status.
export function finish(label) {
    console.log(`${label}: ${results.passed} passed, ${results.failed} failed`);
    process.exitCode = results.failed === 0 ? 0 : 1;
}

// ---- The headless reference --------------------------------------------------------------------

// Decodes an 8-bit RGB or RGBA PNG into 0xRRGGBB pixels.
function decodePng(bytes) {
    let at = 8;
    let width = 0, height = 0, channels = 0;
    const data = [];
    while (at < bytes.length) {
        const length = bytes.readUInt32BE(at);
        const type = bytes.toString('latin1', at + 4, at + 8);
        const body = bytes.subarray(at + 8, at + 8 + length);
        if (type === 'IHDR') {
            width = body.readUInt32BE(0);
            height = body.readUInt32BE(4);
            if (body[8] !== 8 || (body[9] !== 2 && body[9] !== 6) || body[12] !== 0) {
                throw new Error('only 8-bit RGB/RGBA PNGs without interlacing are read');
            }
            channels = body[9] === 2 ? 3 : 4;
        } else if (type === 'IDAT') {
            data.push(body);
        }
        at += 12 + length;
    }
    const raw = zlib.inflateSync(Buffer.concat(data));
    const stride = width * channels;
    const rows = Buffer.alloc(stride * height);
    for (let y = 0; y < height; ++y) {
        const filter = raw[y * (stride + 1)];
        const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
        for (let x = 0; x < stride; ++x) {
            const left = x >= channels ? rows[y * stride + x - channels] : 0;
            const up = y > 0 ? rows[(y - 1) * stride + x] : 0;
            const upLeft = y > 0 && x >= channels ? rows[(y - 1) * stride + x - channels] : 0;
            let value = line[x];
            if (filter === 1) value += left;
            else if (filter === 2) value += up;
            else if (filter === 3) value += (left + up) >> 1;
            else if (filter === 4) {
                const p = left + up - upLeft;
                const pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - upLeft);
                value += pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
            }
            rows[y * stride + x] = value & 0xFF;
        }
    }
    const rgb = new Uint32Array(width * height);
    for (let i = 0; i < width * height; ++i) {
        rgb[i] = (rows[i * channels] << 16) | (rows[i * channels + 1] << 8) | rows[i * channels
                                                                                   + 2];
    }
    return {width, height, rgb};
}

// The LNB skew as today's figures word it, from dishaim aim's figure: its size, and the way it
// turns by the sign of the figure as shown, so that a skew shown as 0.0° is upright.
export function skewWording(aim) {
    const shown = Number(aim.lnb_skew_deg.toFixed(1));
    const way = shown > 0 ? 'clockwise' : shown < 0 ? 'anticlockwise' : 'upright';
    return `${Math.abs(shown).toFixed(1)}° ${way}, seen from behind the dish`;
}

// The headless runner's screen after `keys`: its text dump and its 640x200 picture (the dump
// doubles every pixel row).
export function headlessScreen(options, keys) {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'dishaim-reference-'));
    try {
        const textPath = path.join(folder, 'screen.txt'), pngPath = path.join(folder, 'screen.png');
        const run = spawnSync(options.dishaim, ['--headless', '--pictures', options.pictures,
                                                '--keys', keys, '--dump-text', textPath,
                                                '--dump-png', pngPath],
                              {timeout: 30000, encoding: 'utf8'});
        if (run.error) throw run.error;
        const png = decodePng(fs.readFileSync(pngPath));
        if (png.width !== kWidthPx ||
            png.height !== 2 * kHeightPx) throw new Error('unexpected dump size');
        const rgb = new Uint32Array(kWidthPx * kHeightPx);
        for (let y = 0; y < kHeightPx; ++y) {
            rgb.set(png.rgb.subarray(2 * y * kWidthPx, (2 * y + 1) * kWidthPx), y * kWidthPx);
        }
        return {status: run.status, text: fs.readFileSync(textPath, 'utf8'), rgb,
                report: run.stderr.replace(/^dishaim: /, '').trimEnd()};
    } finally {
        fs.rmSync(folder, {recursive: true, force: true});
    }
}

// ---- Reading the canvas back --------------------------------------------------------------------

// The 256 glyphs (8 row bytes each) of the generated glyph table.
export function readGlyphs(file) {
    const rows =
        [...fs.readFileSync(file, 'utf8').matchAll(/\{\{((?:\s*0x[0-9A-Fa-f]{2},?){8})\s*\}\}/g)];
    if (rows.length !== 256) throw new Error(`${file}: ${rows.length} glyphs, not 256`);
    return rows.map((row) => row[1].split(',').map((byte) => parseInt(byte, 16)));
}

// The Unicode character of each code page 437 code, from the core's own table.
export function readCodePage(file) {
    const source = fs.readFileSync(file, 'utf8');
    const table = source.slice(source.indexOf('kUnicodeOfCode'),
                               source.indexOf('};', source.indexOf('kUnicodeOfCode')));
    const values =
        [...table.matchAll(/0x([0-9A-Fa-f]{4,6})/g)].map((m) => String.fromCodePoint(parseInt(m[1],
                                                                                              16)));
    if (values.length !== 256) throw new Error(`${file}: ${values.length} characters, not 256`);
    return values;
}

// The text the canvas shows in the 80x25 text mode: each cell's pixels in at most two colours,
// the lit ones a glyph of the table. Where codes share a glyph, `prefer` decides which one.
export function cellsOf(rgb, glyphs, codePage, prefer) {
    const byShape = new Map();
    glyphs.forEach((glyph, code) => {
        const shape = glyph.join(',');
        if (!byShape.has(shape)) byShape.set(shape, []);
        byShape.get(shape).push(code);
    });
    const blank = glyphs[32].join(',');
    const lines = [];
    for (let row = 0; row < 25; ++row) {
        let line = '';
        for (let column = 0; column < 80; ++column) {
            const colours = [];
            const at = (x, y) => rgb[(row * 8 + y) * kWidthPx + column * 8 + x];
            for (let y = 0; y < 8; ++y) {
                for (let x = 0; x < 8; ++x) if (!colours.includes(at(x, y))) colours.push(at(x, y));
            }
            const wanted = prefer[row]?.[column];
            let chosen = '\u{FFFD}';
            if (colours.length === 1) {
                chosen =
                    wanted !== undefined && byShape.get(blank).some((c) => codePage[c] === wanted)
                            ? wanted : ' ';
            } else if (colours.length === 2) {
                // Either colour may be the foreground; a shape that is a glyph decides.
                for (const foreground of colours) {
                    const shape = [];
                    for (let y = 0; y < 8; ++y) {
                        let bits = 0;
                        for (let x = 0; x < 8; ++x) bits |= at(x, y) === foreground ? 0x80 >> x : 0;
                        shape.push(bits);
                    }
                    const codes = byShape.get(shape.join(','));
                    if (!codes) continue;
                    const match = codes.find((c) => codePage[c] === wanted);
                    chosen = codePage[match ?? codes[0]];
                    if (match !== undefined) break;
                }
            }
            line += chosen;
        }
        lines.push(line);
    }
    return lines;
}

export async function canvasPixels(page) {
    const base64 = await page.evaluate(() => {
        const canvas = document.getElementById('screen');
        const bytes = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
        let text = '';
        for (let i = 0; i < bytes.length; i += 0x8000) {
            text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
        }
        return btoa(text);
    });
    const bytes = Buffer.from(base64, 'base64');
    const rgb = new Uint32Array(kWidthPx * kHeightPx);
    for (let i = 0; i < rgb.length; ++i) {
        rgb[i] = (bytes[4 * i] << 16) | (bytes[4 * i + 1] << 8) | bytes[4 * i + 2];
    }
    return rgb;
}

export function differingPixels(a, b) {
    const pixels = [];
    for (let i = 0; i < a.length; ++i) {
        if (a[i] !== b[i]) pixels.push([i % kWidthPx, Math.floor(i / kWidthPx)]);
    }
    return pixels;
}

export function describePixels(pixels) {
    if (pixels.length === 0) return 'no differing pixels';
    const xs = pixels.map((p) => p[0]), ys = pixels.map((p) => p[1]);
    return `${pixels.length} differing pixels in x ${Math.min(...xs)}-${Math.max(...xs)}, ` +
           `y ${Math.min(...ys)}-${Math.max(...ys)}: ` +
           pixels.slice(0, 12).map((p) => `(${p[0]},${p[1]})`).join(' ');
}

// Polls the canvas until `accept(rgb)` gives no complaint or the step's time is up; returns the
// last complaint ('' when accepted).
export async function waitForCanvas(page, accept) {
    const deadline = Date.now() + kStepTimeoutMs;
    let complaint = 'the canvas was never read';
    while (Date.now() < deadline) {
        complaint = accept(await canvasPixels(page));
        if (!complaint) return '';
        await page.waitForTimeout(50);
    }
    return complaint;
}

export async function press(page, keys) {
    for (const key of keys) await page.keyboard.press(key);
}

export async function waitForRun(page, state) {
    await page.waitForFunction((wanted) => document.body.dataset.run === wanted, state,
                               {timeout: kStepTimeoutMs});
}

// ---- What the canvas may differ in -------------------------------------------------------------

// The same picture, pixel for pixel.
export function sameComplaint(canvas, reference) {
    const pixels = differingPixels(canvas, reference);
    return pixels.length ? describePixels(pixels) : '';
}

// Exactly the cursor ring differs: a 3x3 square without its centre at (left, top), laid over
// the picture by exclusive-or between two polls (the headless dump is taken without it). The map
// draws it 2 right of and 2 above the cursor's point, the blow-up view at the point itself.
export function ringComplaint(canvas, reference, left, top) {
    const pixels = differingPixels(canvas, reference);
    const expected = [];
    for (let y = 0; y < 3; ++y) {
        for (let x = 0; x < 3; ++x) if (x !== 1 || y !== 1) expected.push([left + x, top + y]);
    }
    const same = pixels.length === expected.length &&
                 pixels.every((p, i) => p[0] === expected[i][0] && p[1] === expected[i][1]);
    return same ? '' : `expected exactly the ring at (${left},${top}); ${describePixels(pixels)}`;
}

// The map's ring for the cursor at (x, y).
export function mapRingComplaint(canvas, reference, x, y) {
    return ringComplaint(canvas, reference, x + 2, y - 2);
}

// The same text screen but for the blinking text cursor, in the bottom scan lines of one cell.
export function textScreenComplaint(canvas, reference) {
    const pixels = differingPixels(canvas, reference);
    const cells = new Set(pixels.map((p) => `${p[0] >> 3},${p[1] >> 3}`));
    const cursorOnly = cells.size <= 1 && pixels.every((p) => p[1] % 8 >= 6);
    return cursorOnly ? '' : describePixels(pixels);
}

// The same graphics screen but for the line editor's cursor there, every pixel of one character
// cell inverted (row and column from 1).
export function invertedCellComplaint(canvas, reference, row, column) {
    const pixels = differingPixels(canvas, reference);
    const inCell = pixels.filter((p) => p[0] >> 3 === column - 1 && p[1] >> 3 === row - 1);
    return pixels.length === 64 && inCell.length === 64
        ? '' : `expected exactly the cell at row ${row}, column ${column} inverted; ` +
               `${describePixels(pixels)}`;
}

// ---- The moves a tap should type ---------------------------------------------------------------

// Worked out from the program's move rules, not from the page: on the map an arrow moves the
// cursor one pixel while it is strictly inside x 118-615, y 30-178, and 8 2 4 6 ten pixels while
// it is strictly inside x 128-605, y 40-168; the blow-up view has arrows only, inside x 16-606,
// y 5-187. A person reaching a pixel takes the fast moves while ten or more pixels remain and
// they still move, then the arrows. Returns the key script and the point reached.
const kTapRules = {
    map: {x: {low: 118, high: 615, fastLow: 128, fastHigh: 605, less: '<left>', more: '<right>',
              fastLess: '4', fastMore: '6'},
          y: {low: 30, high: 178, fastLow: 40, fastHigh: 168, less: '<up>', more: '<down>',
              fastLess: '8', fastMore: '2'}},
    blowup: {x: {low: 16, high: 606, less: '<left>', more: '<right>'},
             y: {low: 5, high: 187, less: '<up>', more: '<down>'}},
};

function axisScript(rule, from, wanted) {
    const target = Math.min(Math.max(wanted, rule.low), rule.high);
    const distance = Math.abs(target - from);
    const more = target > from;
    // How many fast moves start from inside the fast limits before the cursor leaves them.
    let fastRoom = 0;
    if (rule.fastLow !== undefined) {
        const insideBy = more ? rule.fastHigh - from : from - rule.fastLow;
        fastRoom = insideBy > 0 ? Math.ceil(insideBy / 10) : 0;
    }
    const fast = Math.min(Math.floor(distance / 10), fastRoom);
    const fine = distance - 10 * fast;
    const fastKeys = fast > 0 ? (more ? rule.fastMore : rule.fastLess).repeat(fast) : '';
    return {script: fastKeys + (more ? rule.more : rule.less).repeat(fine), at: target};
}

export function tapScript(view, from, pixel) {
    const y = axisScript(kTapRules[view].y, from.y, pixel.y);
    const x = axisScript(kTapRules[view].x, from.x, pixel.x);
    return {script: y.script + x.script, at: {x: x.at, y: y.at}};
}

// The place a point of the blow-up view shows, worked out from the view's geometry: the map pixel
// of window column c and row r is a 6x6 block at (5c, 5r), so map pixels are 5 screen pixels
// apart and the window's centre pixel (column 60, row 19), whose readouts the view opens with, is
// the block whose middle is (303, 98). A map pixel is 10/71 degrees of longitude and 10/37 of
// latitude. `centre` is the readouts the view opened with; gives degrees north and west.
export function blowUpPlace(centre, point) {
    return {latitude: centre.latitude - (point.y - 98) / 5 * (10 / 37),
            longitude: centre.longitude - (point.x - 303) / 5 * (10 / 71)};
}

// The blow-up view's steps: 5/93 degrees of latitude and 5/178 of longitude a cursor pixel.
export const kBlowUpStep = {latitude: 5 / 93, longitude: 5 / 178};

// The readouts of the map or the blow-up view in the text rows read off the canvas.
export function readoutsOf(lines) {
    const value = (line) => Number((line ?? '').slice(9).trim().split(/\s+/)[0]);
    return {latitude: value(lines[0]), longitude: value(lines[1])};
}

// The CSS point at the centre of a screen pixel of the canvas.
export async function pointOfPixel(page, pixel) {
    const box = await page.locator('#screen').boundingBox();
    return {x: box.x + (pixel.x + 0.5) * box.width / kWidthPx,
            y: box.y + (pixel.y + 0.5) * box.height / kHeightPx};
}

// ---- Watching a page ---------------------------------------------------------------------------

// Collects into `problems` every script error, console error, failed request, error response and
// request for anything but the page's own files.
export function watchPage(page, origin, problems) {
    page.on('pageerror', (error) => problems.push(`script error: ${error.message}`));
    page.on('console', (message) => {
        if (message.type() === 'error') problems.push(`console error: ${message.text()}`);
    });
    page.on('requestfailed', (request) => {
        problems.push(`request failed: ${request.url()} (${request.failure()?.errorText})`);
    });
    page.on('response', (response) => {
        if (response.status() >= 400) problems.push(`${response.status()} for ${response.url()}`);
    });
    page.on('request', (request) => {
        if (!request.url().startsWith(origin)) problems.push(`foreign request: ${request.url()}`);
    });
}

// ---- The layout --------------------------------------------------------------------------------

// What is wrong with the layout at the page's present size: anything to scroll to (either way),
// a control not wholly inside the viewport, a key on screen smaller than 44 CSS px, a canvas
// that is neither 4:3 nor a whole number of device pixels per screen pixel near 4:3, or one that
// is smoothed. Also says how the canvas is scaled.
export async function layoutOf(page) {
    return page.evaluate(async () => {
        // The page fits the screen to its room when the room has changed, before the next frame.
        await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
        const problems = [];
        const width = innerWidth, height = innerHeight;
        const root = document.documentElement;
        if (root.scrollWidth > width) problems.push(`scrolls sideways: ${root.scrollWidth} > ` +
                                                    `${width}`);
        if (root.scrollHeight > height) problems.push(`scrolls: ${root.scrollHeight} > ${height}`);
        const shown = (element) => element.getClientRects().length > 0 &&
                                   getComputedStyle(element).visibility !== 'hidden';
        const within = (element, name) => {
            const r = element.getBoundingClientRect();
            if (r.left < -0.5 || r.top < -0.5 || r.right > width + 0.5 || r.bottom > height + 0.5) {
                const corners = [r.left, r.top, r.right, r.bottom].map((v) => v.toFixed(1));
                problems.push(`${name} is not inside the ${width}x${height} viewport: ` +
                              `${corners[0]},${corners[1]} to ${corners[2]},${corners[3]}`);
            }
        };
        for (const selector of ['#screen', '#status', '#exit', '#help', '#restart', '#keys-toggle',
                                '#figures', '#tab-program', '#tab-aim', '#offline', '#notice']) {
            const element = document.querySelector(selector);
            if (element && shown(element)) within(element, selector);
        }
        const keys =
            [...document.querySelectorAll('#keypad .keyset:not([hidden]) .key')].filter(shown);
        for (const key of keys) {
            within(key, `key ${key.dataset.key}`);
            const r = key.getBoundingClientRect();
            if (r.width < 44 || r.height < 44) {
                problems.push(`key ${key.dataset.key} is ` +
                              `${r.width.toFixed(1)}x${r.height.toFixed(1)}`);
            }
        }
        const canvas = document.getElementById('screen');
        const rendering = getComputedStyle(canvas).imageRendering;
        if (rendering !== 'pixelated' && rendering !== 'crisp-edges') {
            problems.push(`the canvas is drawn with image-rendering ${rendering}`);
        }
        const box = canvas.getBoundingClientRect();
        const w = box.width * devicePixelRatio, h = box.height * devicePixelRatio;
        const whole = (n) => n >= 1 && Math.abs(n - Math.round(n)) < 0.01;
        const wholeScale = whole(w / 640) && whole(h / 200) && Math.abs(w / h * 3 / 4 - 1) <= 0.05;
        const exact = Math.abs(w / h * 3 / 4 - 1) < 0.005;
        if (!wholeScale && !exact) problems.push(`the canvas is ${w}x${h} device pixels, not 4:3`);
        return {problems, keys: keys.length, canvas: {width: box.width, height: box.height,
                                                      wholeScale}};
    });
}

// The layout with today's figures panel shown (a few lines in it) as well as without.
export async function layoutProblems(page) {
    const problems = (await layoutOf(page)).problems;
    // Where the page shows no figures of its own, a panel of their size stands in for them.
    const placed = await page.evaluate(() => {
        const figures = document.getElementById('figures');
        if (!figures.hidden) return false;
        figures.dataset.standIn = 'yes';
        figures.innerHTML = '<table><caption>Today’s figures for the station at 38.9122° N ' +
            '77.0177° W and the satellite at 113° W, 2026-12-20</caption>' +
            ['Compass heading', 'True azimuth', 'Elevation', 'LNB skew', 'Declination',
             'Slant range']
                .map((name) => `<tr><th>${name}</th><td data-figure="${name}">123.4°</td>` +
                               '<td class="note">a few words on the figure</td></tr>').join('') +
            '</table><form><label>Another station: ZIP code or place</label> <input size="18"> ' +
            '<button type="button">Show</button></form>';
        figures.hidden = false;
        return true;
    });
    const withFigures =
        (await layoutOf(page)).problems.map((problem) => `with the figures: ${problem}`);
    if (placed) {
        await page.evaluate(() => {
            const figures = document.getElementById('figures');
            figures.hidden = true;
            figures.innerHTML = '';
            delete figures.dataset.standIn;
        });
    }
    return [...problems, ...withFigures];
}

// Runs `body(context, page)` in a fresh headless Chromium profile opened with `contextOptions`,
// watching the page for errors, failed requests and requests to other origins than `origin`. A
// run that throws is the failed check `name`; gives what the watch found.
export async function inBrowser(chromium, options, contextOptions, origin, name, body) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'dishaim-chromium-'));
    let context = null;
    const problems = [];
    try {
        context = await chromium.launchPersistentContext(profile, {
            executablePath: options.chromium,
            headless: true,
            args: kChromiumFlags,
            timeout: 30000,
            ...contextOptions,
        });
        context.setDefaultTimeout(kStepTimeoutMs);
        const page = context.pages()[0] ?? (await context.newPage());
        watchPage(page, origin, problems);
        await body(context, page);
    } catch (error) {
        check(name, false, String(error?.stack ?? error));
    } finally {
        if (context) await context.close().catch(() => {});
        fs.rmSync(profile, {recursive: true, force: true});
    }
    return problems;
}

// ---- Accessibility and layout shift ------------------------------------------------------------

const kAxeSource = fs.readFileSync(new URL('node_modules/axe-core/axe.min.js', import.meta.url),
                                   'utf8');

// What axe finds of serious or critical impact on the page as it stands, a line each.
export async function axeProblems(page) {
    // Evaluated through the DevTools protocol, which the page's content security policy allows.
    await page.evaluate(kAxeSource);
    return page.evaluate(async () => {
        const {violations} = await axe.run(document, {resultTypes: ['violations']});
        return violations.filter((v) => v.impact === 'serious' || v.impact === 'critical')
                         .map((v) => `${v.id} (${v.impact}): ` +
                                     `${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
    });
}

// The program's words as the live region has them, once they have stood still, a line each.
export async function spokenLines(page) {
    let lines = null;
    for (let round = 0; round < 40; ++round) {
        await page.waitForTimeout(120);
        const now = await page.evaluate(
            () => [...document.querySelectorAll('#screen-text p')].map((p) => p.textContent));
        if (lines && now.join('\n') === lines.join('\n')) return now;
        lines = now;
    }
    return lines;
}

// Runs in a page before its scripts: sums its layout shifts (those not just after an input), as
// the cumulative layout shift counts them, into window.__layoutShift.
export function watchLayoutShift() {
    window.__layoutShift = 0;
    new PerformanceObserver((list) => {
        for (const entry of list.getEntries()) {
            if (!entry.hadRecentInput) window.__layoutShift += entry.value;
        }
    }).observe({type: 'layout-shift', buffered: true});
}
