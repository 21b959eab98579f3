// Plays the web page in headless Chromium with real key events and checks what the canvas shows
// against the headless runner given the same keys: the map (with its ring cursor) and the
// blow-up pixel for pixel, the results screen cell by cell (read back from the canvas pixels
// through the glyph table) and pixel for pixel, the ends with their status line, a new run, the
// break key, the refusal tones, the browser key table, and a new run after a break and after a
// run-time error report ("Overflow").
//
//   node browser_test.mjs --dishaim BIN --page DIR --glyphs glyph_table.cpp --code-page FILE
//                         --pictures DIR --chromium BIN [--screenshot FILE]
//
// Every wait is bounded; the server and the browser are stopped on every path.
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

import {chromium} from 'playwright-core';

import {startServer} from '../../web/serve.mjs';

const kWidthPx = 640;
const kHeightPx = 200;
const kStepTimeoutMs = 15000;
const kChromiumFlags = ['--disable-gpu', '--disable-quic', '--no-first-run',
                        '--disable-background-networking', '--disable-component-update',
                        '--disable-sync'];

// ---- Arguments and results ---------------------------------------------------------------------

function parseArguments(argv) {
    const options = {};
    for (let i = 0; i < argv.length; i += 2) {
        if (!argv[i].startsWith('--') || i + 1 >= argv.length) throw new Error(`bad argument ${argv[i]}`);
        options[argv[i].slice(2)] = argv[i + 1];
    }
    for (const name of ['dishaim', 'page', 'glyphs', 'code-page', 'pictures', 'chromium']) {
        if (!options[name]) throw new Error(`--${name} is missing`);
    }
    return options;
}

const results = {passed: 0, failed: 0};

function check(name, ok, detail = '') {
    if (ok) {
        results.passed += 1;
        console.log(`ok   ${name}`);
    } else {
        results.failed += 1;
        console.log(`FAIL ${name}${detail ? `\n     ${detail.replace(/\n/g, '\n     ')}` : ''}`);
    }
    return ok;
}

// ---- The headless reference ----------------------------------------------------------------------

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
        rgb[i] = (rows[i * channels] << 16) | (rows[i * channels + 1] << 8) | rows[i * channels + 2];
    }
    return {width, height, rgb};
}

// The headless runner's screen after `keys`: its text dump and its 640x200 picture (the dump
// doubles every pixel row).
function headlessScreen(options, keys) {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'dishaim-reference-'));
    try {
        const textPath = path.join(folder, 'screen.txt'), pngPath = path.join(folder, 'screen.png');
        const run = spawnSync(options.dishaim, ['--headless', '--pictures', options.pictures, '--keys',
                                                keys, '--dump-text', textPath, '--dump-png', pngPath],
                              {timeout: 30000, encoding: 'utf8'});
        if (run.error) throw run.error;
        const png = decodePng(fs.readFileSync(pngPath));
        if (png.width !== kWidthPx || png.height !== 2 * kHeightPx) throw new Error('unexpected dump size');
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
function readGlyphs(file) {
    const rows = [...fs.readFileSync(file, 'utf8').matchAll(/\{\{((?:\s*0x[0-9A-Fa-f]{2},?){8})\s*\}\}/g)];
    if (rows.length !== 256) throw new Error(`${file}: ${rows.length} glyphs, not 256`);
    return rows.map((row) => row[1].split(',').map((byte) => parseInt(byte, 16)));
}

// The Unicode character of each code page 437 code, from the core's own table.
function readCodePage(file) {
    const source = fs.readFileSync(file, 'utf8');
    const table = source.slice(source.indexOf('kUnicodeOfCode'), source.indexOf('};', source.indexOf('kUnicodeOfCode')));
    const values = [...table.matchAll(/0x([0-9A-Fa-f]{4,6})/g)].map((m) => String.fromCodePoint(parseInt(m[1], 16)));
    if (values.length !== 256) throw new Error(`${file}: ${values.length} characters, not 256`);
    return values;
}

// The text the canvas shows in the 80x25 text mode: each cell's pixels in at most two colours,
// the lit ones a glyph of the table. Where codes share a glyph, `prefer` decides which one.
function cellsOf(rgb, glyphs, codePage, prefer) {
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
                chosen = wanted !== undefined && byShape.get(blank).some((c) => codePage[c] === wanted) ? wanted : ' ';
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

async function canvasPixels(page) {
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

function differingPixels(a, b) {
    const pixels = [];
    for (let i = 0; i < a.length; ++i) {
        if (a[i] !== b[i]) pixels.push([i % kWidthPx, Math.floor(i / kWidthPx)]);
    }
    return pixels;
}

function describePixels(pixels) {
    if (pixels.length === 0) return 'no differing pixels';
    const xs = pixels.map((p) => p[0]), ys = pixels.map((p) => p[1]);
    return `${pixels.length} differing pixels in x ${Math.min(...xs)}-${Math.max(...xs)}, ` +
           `y ${Math.min(...ys)}-${Math.max(...ys)}: ` +
           pixels.slice(0, 12).map((p) => `(${p[0]},${p[1]})`).join(' ');
}

// Polls the canvas until `accept(rgb)` gives no complaint or the step's time is up; returns the
// last complaint ('' when accepted).
async function waitForCanvas(page, accept) {
    const deadline = Date.now() + kStepTimeoutMs;
    let complaint = 'the canvas was never read';
    while (Date.now() < deadline) {
        complaint = accept(await canvasPixels(page));
        if (!complaint) return '';
        await page.waitForTimeout(50);
    }
    return complaint;
}

async function press(page, keys) {
    for (const key of keys) await page.keyboard.press(key);
}

async function waitForRun(page, state) {
    await page.waitForFunction((wanted) => document.body.dataset.run === wanted, state,
                               {timeout: kStepTimeoutMs});
}

// ---- The steps ---------------------------------------------------------------------------------

const kTitleKeys = {browser: ['a', 'b', 'c'], script: 'abc'};
const kMapKeys = {browser: ['ArrowUp', 'ArrowLeft', '6'], script: '<up><left>6'};
const kBlowUpKeys = {browser: ['Control+v', 'ArrowDown', 'ArrowRight'], script: '<ctrl-v><down><right>'};
const kSatelliteKeys = {browser: ['Enter', '9', '9', 'Enter', 'W', 'Enter'], script: '<enter>99<enter>W<enter>'};

// The map starts at (331, 30); up stops at the top row 30, left takes 1 and "6" adds 10. The
// ring, a 3x3 square without its centre, is drawn 2 right of and 2 above the point.
const kRingLeftPx = 331 - 1 + 10 + 2;
const kRingTopPx = 30 - 2;

function ringComplaint(canvas, reference) {
    const pixels = differingPixels(canvas, reference);
    const expected = [];
    for (let y = 0; y < 3; ++y) {
        for (let x = 0; x < 3; ++x) if (x !== 1 || y !== 1) expected.push([kRingLeftPx + x, kRingTopPx + y]);
    }
    const same = pixels.length === expected.length &&
                 pixels.every((p, i) => p[0] === expected[i][0] && p[1] === expected[i][1]);
    return same ? '' : `expected exactly the ring at (${kRingLeftPx},${kRingTopPx}); ${describePixels(pixels)}`;
}

async function checkKeyTable(page) {
    const kCtrl = 1, kAlt = 2, kShift = 4, kAltGraph = 8, kBreak = 0x10000;
    const extended = (scanCode) => 256 * scanCode;
    const rows = [
        ['ArrowUp', 'ArrowUp', 0, extended(72)],      ['ArrowDown', 'ArrowDown', 0, extended(80)],
        ['ArrowLeft', 'ArrowLeft', 0, extended(75)],  ['ArrowRight', 'ArrowRight', 0, extended(77)],
        ['ArrowLeft', 'ArrowLeft', kCtrl, extended(115)], ['ArrowRight', 'ArrowRight', kCtrl, extended(116)],
        ['Home', 'Home', 0, extended(71)],            ['Home', 'Home', kCtrl, extended(119)],
        ['End', 'End', 0, extended(79)],              ['End', 'End', kCtrl, extended(117)],
        ['PageUp', 'PageUp', 0, extended(73)],        ['PageDown', 'PageDown', 0, extended(81)],
        ['PageDown', 'PageDown', kCtrl, extended(118)], ['Insert', 'Insert', 0, extended(82)],
        ['Delete', 'Delete', 0, extended(83)],        ['F1', 'F1', 0, extended(59)],
        ['F10', 'F10', 0, extended(68)],              ['F11', 'F11', 0, -1],
        ['F12', 'F12', 0, -1],                        ['Enter', 'Enter', 0, 13],
        ['NumpadEnter', 'Enter', 0, 13],              ['Escape', 'Escape', 0, 27],
        ['Backspace', 'Backspace', 0, 8],             ['Tab', 'Tab', 0, 9],
        ['KeyV', 'v', kCtrl, 22],                     ['KeyC', 'c', kCtrl, 3],
        ['KeyM', 'm', kCtrl, 13],                     ['KeyA', 'a', kCtrl, 1],
        ['KeyZ', 'z', kCtrl, 26],                     ['KeyU', 'u', kAlt, extended(22)],
        ['KeyM', 'm', kAlt, extended(50)],            ['KeyH', 'H', kShift, 72],
        ['KeyY', 'y', 0, 121],                        ['Digit6', '6', 0, 54],
        ['Numpad8', '8', 0, 56],                      ['Numpad8', 'ArrowUp', 0, extended(72)],
        ['Numpad2', '2', 0, 50],                      ['Numpad2', 'ArrowDown', 0, extended(80)],
        ['Numpad4', 'ArrowLeft', 0, extended(75)],    ['Numpad6', 'ArrowRight', 0, extended(77)],
        ['Numpad0', 'Insert', 0, extended(82)],       ['NumpadDecimal', 'Delete', 0, extended(83)],
        ['Numpad5', 'Clear', 0, -1],                  ['Pause', 'Cancel', kCtrl, kBreak],
        ['Pause', 'Pause', kCtrl, kBreak],            ['ScrollLock', 'ScrollLock', kCtrl, kBreak],
        ['Pause', 'Pause', 0, -1],                    ['KeyE', '\u00e9', 0, 130],
        ['KeyQ', '@', kCtrl | kAlt | kAltGraph, 64],  ['ShiftLeft', 'Shift', kShift, -1],
    ];
    const got = await page.evaluate((table) => table.map(([code, key, modifiers]) =>
        Module.page.translateKey(code, key, modifiers)), rows);
    const wrong = rows.filter((row, i) => got[i] !== row[3])
                      .map((row) => `code=${row[0]} key=${row[1]} modifiers=${row[2]}: ` +
                                    `expected ${row[3]}, got ${got[rows.indexOf(row)]}`);
    check(`the key table gives the PC keys (${rows.length} rows)`, wrong.length === 0, wrong.join('\n'));
}

async function play(page, options, glyphs, codePage) {
    await waitForRun(page, 'running');
    await page.click('#screen');

    const title = headlessScreen(options, '');
    const titleComplaint = await waitForCanvas(page, (rgb) => {
        const pixels = differingPixels(rgb, title.rgb);
        return pixels.length ? describePixels(pixels) : '';
    });
    check('the title picture equals the headless one', !titleComplaint, titleComplaint);

    await checkKeyTable(page);

    await press(page, [...kTitleKeys.browser, ...kMapKeys.browser]);
    const map = headlessScreen(options, kTitleKeys.script + kMapKeys.script);
    const mapComplaint = await waitForCanvas(page, (rgb) => ringComplaint(rgb, map.rgb));
    check('the map equals the headless one, with the ring cursor shown', !mapComplaint, mapComplaint);
    if (options.screenshot) await page.screenshot({path: options.screenshot});

    await press(page, kBlowUpKeys.browser);
    const blowUp = headlessScreen(options, kTitleKeys.script + kMapKeys.script + kBlowUpKeys.script);
    const blowUpComplaint = await waitForCanvas(page, (rgb) => {
        const pixels = differingPixels(rgb, blowUp.rgb);
        // The blow-up's own cursor is on the screen between polls, like the map's ring.
        const xs = pixels.map((p) => p[0]), ys = pixels.map((p) => p[1]);
        const small = pixels.length > 0 && Math.max(...xs) - Math.min(...xs) < 24 &&
                      Math.max(...ys) - Math.min(...ys) < 12;
        return small ? '' : `expected only the blow-up cursor to differ; ${describePixels(pixels)}`;
    });
    check('the blow-up view equals the headless one but for its cursor', !blowUpComplaint, blowUpComplaint);

    await press(page, kSatelliteKeys.browser);
    const keys = kTitleKeys.script + kMapKeys.script + kBlowUpKeys.script + kSatelliteKeys.script;
    const resultsScreen = headlessScreen(options, keys);
    const expectedLines = resultsScreen.text.replace(/\n$/, '').split('\n');
    const prefer = expectedLines.map((line) => [...line]);
    let shownLines = [];
    const cellComplaint = await waitForCanvas(page, (rgb) => {
        shownLines = cellsOf(rgb, glyphs, codePage, prefer);
        const wrong = shownLines.map((line, row) => [row, line])
                          .filter(([row, line]) => line.trimEnd() !== (expectedLines[row] ?? '').trimEnd());
        return wrong.map(([row, line]) => `row ${row + 1}: canvas "${line.trimEnd()}"\n` +
                                          `        headless "${(expectedLines[row] ?? '').trimEnd()}"`).join('\n');
    });
    check('the results screen\'s cells read from the canvas equal the headless text dump',
          !cellComplaint, cellComplaint);
    const resultsPixels = differingPixels(await canvasPixels(page), resultsScreen.rgb);
    check('the results screen equals the headless one pixel for pixel', resultsPixels.length === 0,
          describePixels(resultsPixels));
    const azimuthShown = shownLines.some((line) => /AZ.*\d+\.\d/.test(line));
    check('the results screen shows an azimuth', azimuthShown, shownLines.join('\n'));

    // "N" leaves: the closing picture waits for a key, the logo stays for its pause, and the run
    // ends in the text mode with the status line and the button under the canvas.
    await press(page, ['n', 'x']);
    await waitForRun(page, 'ended');
    const ended = await page.evaluate(() => ({
        status: document.getElementById('status').textContent,
        exitStatus: document.body.dataset.exitStatus,
        button: !document.getElementById('restart').hidden,
    }));
    const orderly = headlessScreen(options, keys + 'nx');
    check('the orderly end says "program ended, exit status 0" with a restart button',
          ended.status === 'program ended, exit status 0' && ended.exitStatus === String(orderly.status) &&
              ended.button,
          JSON.stringify(ended));
    const endComplaint = await waitForCanvas(page, (rgb) => {
        // Only the text cursor, blinking in the bottom scan lines of one cell, may differ.
        const pixels = differingPixels(rgb, orderly.rgb);
        const cells = new Set(pixels.map((p) => `${p[0] >> 3},${p[1] >> 3}`));
        const cursorOnly = cells.size <= 1 && pixels.every((p) => p[1] % 8 >= 6);
        return cursorOnly ? '' : describePixels(pixels);
    });
    check('the final screen stays on the canvas', !endComplaint, endComplaint);

    // A new run, then the break key while the longitude is typed: "*Break*" and status 130.
    await page.click('#restart');
    await waitForRun(page, 'running');
    await page.click('#screen');
    const againComplaint = await waitForCanvas(page, (rgb) => {
        const pixels = differingPixels(rgb, title.rgb);
        return pixels.length ? describePixels(pixels) : '';
    });
    check('"Start again" runs the program from its title picture', !againComplaint, againComplaint);

    await press(page, [...kTitleKeys.browser, 'Enter', '9']);
    await page.evaluate(() => {
        window.tonesPlayed = [];
        const play = Module.page.playTone;
        Module.page.playTone = (hz, ms) => {
            window.tonesPlayed.push([hz, ms]);
            play(hz, ms);
        };
    });
    await press(page, ['F1']);
    await page.waitForFunction(() => window.tonesPlayed.length >= 2, null, {timeout: kStepTimeoutMs})
        .catch(() => {});
    const tones = await page.evaluate(() => window.tonesPlayed);
    check('a refused key sounds 1000 Hz then 500 Hz', JSON.stringify(tones) === '[[1000,55],[500,55]]',
          JSON.stringify(tones));

    await press(page, ['Control+Pause']);
    await waitForRun(page, 'ended');
    const broken = headlessScreen(options, kTitleKeys.script + '<enter>9<f1><break>');
    const brokenStatus = await page.evaluate(() => document.getElementById('status').textContent);
    check('the break key ends the run with "*Break*" and status 130',
          brokenStatus === 'program ended, exit status 130: *Break*' && broken.status === 130, brokenStatus);
    // Typed ahead, the headless run never has an idle pass on the map, so its readouts (and with
    // them the row the prompt starts on) are not there; what must agree is the end of the line.
    let breakLines = [];
    const breakComplaint = await waitForCanvas(page, (rgb) => {
        breakLines = cellsOf(rgb, glyphs, codePage, []);
        const row = breakLines.findIndex((line) => line.startsWith('*Break*'));
        return row > 0 && breakLines[row - 1].startsWith('DEGREES? 9') ? '' : 'no "*Break*" below "DEGREES? 9"';
    });
    check('"*Break*" stands below the typed line on the canvas', !breakComplaint,
          `${breakComplaint}\n${breakLines.slice(0, 6).join('\n')}`);

    // The page outlives each end: after the break, and after a run-time error report, "Start
    // again" brings the title picture back and keys work again.
    await checkRestart(page, options, title, 'after the break');

    await press(page, ['b', 'c', 'Enter']);
    // 6E+37 degrees is a number, but the look angles overflow single precision.
    await page.keyboard.type('6E+37');
    await press(page, ['Enter', 'W', 'Enter']);
    await waitForRun(page, 'ended');
    const failed = headlessScreen(options, kTitleKeys.script + '<enter>6E+37<enter>W<enter>');
    const failedEnd = await page.evaluate(() => ({
        status: document.getElementById('status').textContent,
        exitStatus: document.body.dataset.exitStatus,
        button: !document.getElementById('restart').hidden,
    }));
    check('an "Overflow" report ends the run with status 1 and the report on the status line',
          /^Overflow at address [0-9A-F]{4}:[0-9A-F]{4}$/.test(failed.report) && failed.status === 1 &&
              failedEnd.status === `program ended, exit status 1: ${failed.report}` &&
              failedEnd.exitStatus === '1' && failedEnd.button,
          `${JSON.stringify(failedEnd)}; headless ${failed.status} "${failed.report}"`);
    let reportLines = [];
    const reportComplaint = await waitForCanvas(page, (rgb) => {
        reportLines = cellsOf(rgb, glyphs, codePage, []);
        return reportLines.some((line) => line.startsWith(failed.report)) ? '' : 'no report line';
    });
    check('the canvas shows the report', !reportComplaint,
          `${reportComplaint}\n${reportLines.slice(0, 8).join('\n')}`);
    await checkRestart(page, options, title, 'after the error report');
}

// "Start again" after an end: the title picture again (keys typed at the ended screen are not
// carried into the new run), and a key takes it to the next picture.
async function checkRestart(page, options, title, when) {
    await press(page, ['a', 'Enter']);
    await page.click('#restart');
    await waitForRun(page, 'running');
    await page.click('#screen');
    const titleComplaint = await waitForCanvas(page, (rgb) => {
        const pixels = differingPixels(rgb, title.rgb);
        return pixels.length ? describePixels(pixels) : '';
    });
    check(`"Start again" ${when} shows the title picture`, !titleComplaint, titleComplaint);
    await press(page, ['a']);
    const next = headlessScreen(options, 'a');
    const nextComplaint = await waitForCanvas(page, (rgb) => {
        const pixels = differingPixels(rgb, next.rgb);
        return pixels.length ? describePixels(pixels) : '';
    });
    const run = await page.evaluate(() => document.body.dataset.run);
    check(`a key ${when} and the restart goes on to the next picture`, !nextComplaint && run === 'running',
          `${nextComplaint}; run ${run}`);
}

async function main() {
    const options = parseArguments(process.argv.slice(2));
    const glyphs = readGlyphs(options.glyphs);
    const codePage = readCodePage(options['code-page']);
    const server = await startServer(options.page, 0);
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'dishaim-chromium-'));
    let context = null;
    const pageErrors = [];
    try {
        context = await chromium.launchPersistentContext(profile, {
            executablePath: options.chromium,
            headless: true,
            args: kChromiumFlags,
            viewport: {width: 1400, height: 1100},
            timeout: 30000,
        });
        context.setDefaultTimeout(kStepTimeoutMs);
        const page = context.pages()[0] ?? (await context.newPage());
        page.on('pageerror', (error) => pageErrors.push(error.message));
        // The page asks for nothing but its own files.
        const foreign = [];
        page.on('request', (request) => {
            if (!request.url().startsWith(`http://127.0.0.1:${server.address().port}/`)) foreign.push(request.url());
        });
        await page.goto(`http://127.0.0.1:${server.address().port}/`, {timeout: kStepTimeoutMs});
        await play(page, options, glyphs, codePage);
        check('the page asked for nothing but its own files', foreign.length === 0, foreign.join('\n'));
    } catch (error) {
        check('the browser run went through', false, String(error?.stack ?? error));
    } finally {
        if (context) await context.close().catch(() => {});
        server.closeAllConnections();
        await new Promise((resolve) => server.close(resolve));
        fs.rmSync(profile, {recursive: true, force: true});
    }
    check('the page threw no script error', pageErrors.length === 0, pageErrors.join('\n'));
    console.log(`browser: ${results.passed} passed, ${results.failed} failed`);
    process.exitCode = results.failed === 0 ? 0 : 1;
}

await main();
