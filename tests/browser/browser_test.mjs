// Plays the web page in headless Chromium on a desktop with real key events and checks what the
// canvas shows against the headless runner given the same keys: the map (with its ring cursor)
// and the blow-up pixel for pixel, the results screen cell by cell (read back from the canvas
// pixels through the glyph table) and pixel for pixel, the ends with their words on the status
// line, a new run, the break key, the refusal tones, the browser key table, and a new run after a
// break and after a run-time error report ("Overflow"). Then the keys on screen behind their
// toggle beside the keyboard, clicks on the map that place the cursor (each screen against the
// headless one for the moves a person would type), and the layout at 1920x1080. Nothing may be
// logged as an error, fail to load or come from elsewhere.
//
//   node browser_test.mjs --dishaim BIN --page DIR --glyphs glyph_table.cpp --code-page FILE
//                         --pictures DIR --chromium BIN [--screenshot FILE]
//
// Every wait is bounded; the server and the browser are stopped on every path.
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import {chromium} from 'playwright-core';

import {axeProblems, canvasPixels, cellsOf, check, describePixels, differingPixels, finish,
        headlessScreen, kChromiumFlags, kStepTimeoutMs, layoutOf, layoutProblems, mapRingComplaint,
        parseArguments, pointOfPixel, press, readCodePage, readGlyphs, ringComplaint, sameComplaint,
        skewWording, tapScript, textScreenComplaint, waitForCanvas, waitForRun,
        inBrowser, withPageServer} from './page_checks.mjs';

// ---- The steps ---------------------------------------------------------------------------------

const kTitleKeys = {browser: ['a', 'b', 'c'], script: 'abc'};
const kMapKeys = {browser: ['ArrowUp', 'ArrowLeft', '6'], script: '<up><left>6'};
const kBlowUpKeys = {browser: ['Control+v', 'ArrowDown', 'ArrowRight'],
                     script: '<ctrl-v><down><right>'};
const kSatelliteKeys = {browser: ['Enter', '9', '9', 'Enter', 'W', 'Enter'],
                        script: '<enter>99<enter>W<enter>'};

// The map starts at (331, 30); up stops at the top row 30, left takes 1 and "6" adds 10.
const kMapCursor = {x: 331 - 1 + 10, y: 30};

async function checkKeyTable(page) {
    const kCtrl = 1, kAlt = 2, kShift = 4, kAltGraph = 8, kBreak = 0x10000;
    const extended = (scanCode) => 256 * scanCode;
    const rows = [
        ['ArrowUp', 'ArrowUp', 0, extended(72)],      ['ArrowDown', 'ArrowDown', 0, extended(80)],
        ['ArrowLeft', 'ArrowLeft', 0, extended(75)],  ['ArrowRight', 'ArrowRight', 0, extended(77)],
        ['ArrowLeft', 'ArrowLeft', kCtrl, extended(115)],
        ['ArrowRight', 'ArrowRight', kCtrl, extended(116)],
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
    check(`the key table gives the PC keys (${rows.length} rows)`, wrong.length === 0,
          wrong.join('\n'));
}

// What `dishaim aim --json` gives for a station and the satellite 99 W today: the page's panel
// must show the same, each to its one decimal.
function aimFigures(options, stationOptions) {
    const today = new Date().toISOString().slice(0, 10);
    const run = spawnSync(options.dishaim, ['aim', ...stationOptions, '--satellite', '99W',
                                            '--date', today, '--json'],
                                            {encoding: 'utf8', timeout: 30000});
    if (run.status !== 0) throw new Error(`dishaim aim: ${run.stderr}`);
    return JSON.parse(run.stdout);
}

async function panelFigures(page) {
    return page.evaluate(() => {
        const shown = {};
        for (const cell of document.querySelectorAll('#figures td[data-figure]')) {
            shown[cell.dataset.figure] = cell.textContent;
        }
        const skew = document.querySelector('#figures td[data-figure="LNB skew"]');
        shown.skewWording = `${skew?.textContent} ${skew?.nextElementSibling?.textContent}`;
        return {shown, caption: document.querySelector('#figures caption')?.textContent ?? '',
                hidden: document.getElementById('figures').hidden,
                for: document.getElementById('figures').dataset.for};
    });
}

function figuresComplaint(panel, aim) {
    const one = (value) => `${value.toFixed(1)}°`;
    const expected = {
        'Compass heading': one(aim.magnetic_azimuth_deg),
        'True azimuth': one(aim.true_azimuth_deg),
        'Elevation': one(aim.apparent_elevation_deg),
        'LNB skew': `${Math.abs(aim.lnb_skew_deg).toFixed(1)}°`,
        'skewWording': skewWording(aim),
        'Slant range': `${Math.round(aim.slant_range_km)} km`,
    };
    return Object.entries(expected)
        .filter(([name, value]) => panel.shown[name] !== value)
        .map(([name, value]) => `${name}: panel "${panel.shown[name]}", dishaim aim "${value}"`)
        .join('\n');
}

// Today's figures beside the results screen, for its station, then for a ZIP code and a place
// typed in: a click on the field and the keyboard, which the program does not get.
async function checkFigures(page, options, resultsLines, resultsScreen) {
    await page.waitForFunction(() => !document.getElementById('figures').hidden &&
                                     document.getElementById('figures').dataset.for === 'station',
                               null, {timeout: kStepTimeoutMs}).catch(() => {});
    const number = (row) => resultsLines[row].slice(16).trim().split(/\s+/)[0];
    const latitude = number(0), longitudeWest = number(1);
    const station = await panelFigures(page);
    const stationFigures = aimFigures(options, ['--station', `${latitude},-${longitudeWest}`]);
    const complaint = figuresComplaint(station, stationFigures);
    check('beside the results screen the panel shows today\'s figures for its station as dishaim ' +
          'aim gives them', !station.hidden && !complaint && station.caption.includes('99° W'),
          complaint || JSON.stringify(station));

    await page.click('#figures-query');
    await page.keyboard.type('20001');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.getElementById('figures').dataset.for === 'place',
                               null, {timeout: kStepTimeoutMs}).catch(() => {});
    const typedInto = await page.evaluate(() => ({focus: document.activeElement?.id,
                                                  keys: document.body.dataset.keys}));
    const untouched = await waitForCanvas(page, (rgb) => sameComplaint(rgb, resultsScreen.rgb));
    check('the field keeps the focus and the keys typed into it: the program keeps its results ' +
          'screen',
          typedInto.focus === 'figures-query' && typedInto.keys === 'question' && !untouched,
          `${JSON.stringify(typedInto)}; ${untouched}`);
    const place = await panelFigures(page);
    const placeComplaint = figuresComplaint(place, aimFigures(options, ['--zip', '20001']));
    check('a ZIP code typed in the panel fills it for that station (Washington, DC)',
          !placeComplaint && place.caption.includes('Washington, DC'),
          placeComplaint || JSON.stringify(place));

    await page.fill('#figures-query', '99999');
    await page.click('#figures button[type="submit"]');
    await page.waitForFunction(() => /No ZIP code or place/.test(
                                   document.getElementById('figures-found').textContent),
                               null, {timeout: kStepTimeoutMs}).catch(() => {});
    const unknown = await page.evaluate(() => document.getElementById('figures-found').textContent);
    check('an unknown ZIP code is said so, and the panel keeps what it showed',
          /No ZIP code or place “99999”/.test(unknown) &&
                  (await panelFigures(page)).caption.includes('Washington'),
          unknown);

    // The dish given under the panel: its face, its beam and the sun's minute, as dishaim aim
    // gives them for the same dish.
    await page.evaluate(() => { document.getElementById('figures-dish').open = true; });
    await page.fill('#figures-dish [name="offset"]', '22.3');
    await page.fill('#figures-dish [name="diameter"]', '60');
    await page.selectOption('#figures-dish [name="band"]', '1');
    await page.waitForFunction(() => document.querySelector('#figures td[data-figure="Beam ' +
                                                            'width"]'), null,
                               {timeout: kStepTimeoutMs}).catch(() => {});
    const dish = await page.evaluate(() => {
        const cell = (name) => document.querySelector(`#figures td[data-figure="${name}"]`);
        const note = (name) => cell(name)?.nextElementSibling.textContent ?? '';
        return {face: cell('Dish face')?.textContent, faceNote: note('Dish face'),
                beam: cell('Beam width')?.textContent, beamNote: note('Beam width'),
                sunNote: note('Sun at its azimuth')};
    });
    const aim = aimFigures(options, ['--zip', '20001', '--offset', '22.3', '--dish', '60cm',
                                     '--band', 'Ku']);
    const face = aim.dish_face_elevation_deg;
    const sunUtc =
        aim.sun_alignment.filter((a) => a.sun_elevation_deg > 0).map((a) => a.utc.slice(11, 16));
    const dishComplaint = [
        dish.face === `${Math.abs(face).toFixed(1)}°` ? '' : `face ${dish.face}, aim ${face}`,
        dish.faceNote.startsWith(face < 0 ? 'tipped forward' : 'leaning back') ? ''
                : `face note ${dish.faceNote}`,
        dish.beam === `${aim.beamwidth_deg.toFixed(1)}°` ? ''
                : `beam ${dish.beam}, aim ${aim.beamwidth_deg}`,
        dish.beamNote.includes(`±${aim.tolerance_deg.toFixed(1)}°`) ? ''
                : `tolerance ${dish.beamNote}`,
        sunUtc.every((t) => dish.sunNote.includes(`${t} UTC`)) ? ''
                : `sun ${dish.sunNote}, aim ${sunUtc}`,
    ].filter(Boolean).join('; ');
    check('the dish given under the panel gives its face, its beam width, its tolerance and the ' +
              'sun\'s minute as dishaim aim does', !dishComplaint, dishComplaint);

    // A place's name needs the place table, which only then is fetched; the page says while it
    // loads.
    const fetched = () => page.evaluate(() => performance.getEntriesByType('resource')
                                                  .map((entry) => new URL(entry.name).pathname));
    const beforePlace = await fetched();
    check('a ZIP code fetches the ZIP code table alone',
          beforePlace.some((name) => name.endsWith('/us_zip_places.txt')) &&
              !beforePlace.some((name) => name.endsWith('/world_places.txt')),
              beforePlace.join(' '));
    await page.fill('#figures-query', 'Lisbon, PT');
    await page.click('#figures button[type="submit"]');
    const loading = await page.evaluate(() => document.getElementById('figures-found').textContent);
    await page.waitForFunction(() => /Lisbon/.test(
                                   document.querySelector('#figures caption')?.textContent ?? ''),
                               null, {timeout: kStepTimeoutMs}).catch(() => {});
    const lisbon = await panelFigures(page);
    const lisbonComplaint = figuresComplaint(lisbon, aimFigures(options,
                                                                ['--place', 'Lisbon, PT']));
    check('a place of the world typed in the panel fills it for that station, the page saying ' +
          'while the place table loads',
          !lisbonComplaint && lisbon.caption.includes('Lisbon, Portugal') &&
                  /Loading the place table/.test(loading) &&
              (await fetched()).some((name) => name.endsWith('/world_places.txt')),
          lisbonComplaint || `${loading} / ${JSON.stringify(lisbon)}`);
    await page.fill('#figures-query', 'springfield');
    await page.click('#figures button[type="submit"]');
    await page.waitForFunction(() => /add the state/.test(
                                   document.getElementById('figures-found').textContent),
                               null, {timeout: kStepTimeoutMs}).catch(() => {});
    const ambiguous =
        await page.evaluate(() => document.getElementById('figures-found').textContent);
    check('a name that several places share asks for the state, as dishaim aim does',
          /^Springfield: \d+ places; e\.g\. Springfield, IL; .* add the state\.$/i.test(ambiguous),
          ambiguous);
    await page.click('#screen');
}

async function play(page, options, glyphs, codePage) {
    await waitForRun(page, 'running');
    // The page gives its screen the keyboard from the start.
    const focused = await page.evaluate(() => document.activeElement?.id);
    check('the screen has the keyboard from the start', focused === 'screen',
          `the focus is on "${focused}"`);

    const title = headlessScreen(options, '');
    const titleComplaint = await waitForCanvas(page, (rgb) => sameComplaint(rgb, title.rgb));
    check('the title picture equals the headless one', !titleComplaint, titleComplaint);

    await checkKeyTable(page);

    await press(page, [...kTitleKeys.browser, ...kMapKeys.browser]);
    const map = headlessScreen(options, kTitleKeys.script + kMapKeys.script);
    const mapComplaint = await waitForCanvas(page, (rgb) => mapRingComplaint(rgb, map.rgb,
                                                                             kMapCursor.x,
                                                                             kMapCursor.y));
    check('the map equals the headless one, with the ring cursor shown', !mapComplaint,
          mapComplaint);
    if (options.screenshot) await page.screenshot({path: options.screenshot});
    const stages = [];
    const atStage = async (name) =>
        stages.push(...(await axeProblems(page)).map((problem) => `${name}: ${problem}`));
    await atStage('the map');

    // Tab leaves the screen as it leaves any control, and the program gets no key for it.
    await page.keyboard.press('Tab');
    const tabbed = await page.evaluate(() => document.activeElement?.id ||
                                       document.activeElement?.tagName);
    const stayed = await waitForCanvas(page, (rgb) => mapRingComplaint(rgb, map.rgb, kMapCursor.x,
                                                                       kMapCursor.y));
    check('at the map Tab moves the focus on from the screen and the program gets no key',
          tabbed !== 'screen' && !stayed, `the focus is on "${tabbed}"; ${stayed}`);
    await page.focus('#screen');

    await press(page, kBlowUpKeys.browser);
    const blowUp = headlessScreen(options, kTitleKeys.script + kMapKeys.script
                                  + kBlowUpKeys.script);
    // The view's cursor starts at (317, 92); down and right move it a pixel each.
    const blowUpComplaint = await waitForCanvas(page, (rgb) => ringComplaint(rgb, blowUp.rgb, 318,
                                                                             93));
    check('the blow-up view equals the headless one, with its cursor shown', !blowUpComplaint,
          blowUpComplaint);
    await atStage('the blow-up view');

    await press(page, kSatelliteKeys.browser);
    const keys = kTitleKeys.script + kMapKeys.script + kBlowUpKeys.script + kSatelliteKeys.script;
    const resultsScreen = headlessScreen(options, keys);
    const expectedLines = resultsScreen.text.replace(/\n$/, '').split('\n');
    const prefer = expectedLines.map((line) => [...line]);
    let shownLines = [];
    const cellComplaint = await waitForCanvas(page, (rgb) => {
        shownLines = cellsOf(rgb, glyphs, codePage, prefer);
        const wrong = shownLines.map((line, row) => [row, line])
                          .filter(([row, line]) => line.trimEnd() !== (expectedLines[row]
                                                                       ?? '').trimEnd());
        return wrong.map(([row, line]) => `row ${row + 1}: canvas "${line.trimEnd()}"\n` +
                                          `        headless "${(expectedLines[row]
                                                                ?? '').trimEnd()}"`).join('\n');
    });
    check('the results screen\'s cells read from the canvas equal the headless text dump',
          !cellComplaint, cellComplaint);
    const resultsPixels = differingPixels(await canvasPixels(page), resultsScreen.rgb);
    check('the results screen equals the headless one pixel for pixel', resultsPixels.length === 0,
          describePixels(resultsPixels));
    const azimuthShown = shownLines.some((line) => /AZ.*\d+\.\d/.test(line));
    check('the results screen shows an azimuth', azimuthShown, shownLines.join('\n'));
    await atStage('the results');
    await checkFigures(page, options, expectedLines, resultsScreen);
    await checkDesktopLayouts(page);

    // "N" leaves: the closing picture waits for a key, the logo stays for its pause, and the run
    // ends in the text mode with the status line and the button under the canvas.
    await press(page, ['n', 'x']);
    await waitForRun(page, 'ended');
    const ended = await endOf(page);
    const orderly = headlessScreen(options, keys + 'nx');
    check('the orderly end says "The program has ended." and "exit status 0", with a restart ' +
          'button',
          ended.status === 'The program has ended.' && ended.exit === 'exit status 0' &&
              ended.exitStatus === String(orderly.status) && ended.button,
          JSON.stringify(ended));
    // Only the text cursor, blinking in the bottom scan lines of one cell, may differ.
    const endComplaint = await waitForCanvas(page, (rgb) => textScreenComplaint(rgb, orderly.rgb));
    check('the final screen stays on the canvas', !endComplaint, endComplaint);
    await atStage('the end');
    check('axe finds nothing serious or critical at the map, the blow-up view, the results and ' +
          'the end',
          stages.length === 0, stages.join('\n'));

    // A new run, then the break key while the longitude is typed: "*Break*" and status 130.
    await page.click('#restart');
    await waitForRun(page, 'running');
    await page.focus('#screen');
    const againComplaint = await waitForCanvas(page, (rgb) => sameComplaint(rgb, title.rgb));
    check('"Start again" runs the program from its title picture', !againComplaint, againComplaint);

    await press(page, [...kTitleKeys.browser, 'Enter', '9']);
    // The line editor takes Tab as a key: the focus stays on the screen.
    await page.keyboard.press('Tab');
    const editing = await page.evaluate(() => document.activeElement?.id);
    check('at the line editor Tab is the program\'s: the focus stays on the screen',
          editing === 'screen', `the focus is on "${editing}"`);
    await page.evaluate(() => {
        window.tonesPlayed = [];
        const play = Module.page.playTone;
        Module.page.playTone = (hz, ms) => {
            window.tonesPlayed.push([hz, ms]);
            play(hz, ms);
        };
    });
    await press(page, ['F1']);
    await page.waitForFunction(() => window.tonesPlayed.length >= 2, null,
                               {timeout: kStepTimeoutMs})
        .catch(() => {});
    const tones = await page.evaluate(() => window.tonesPlayed);
    check('a refused key sounds 1000 Hz then 500 Hz',
          JSON.stringify(tones) === '[[1000,55],[500,55]]', JSON.stringify(tones));

    await press(page, ['Control+Pause']);
    await waitForRun(page, 'ended');
    const broken = headlessScreen(options, kTitleKeys.script + '<enter>9<f1><break>');
    const brokenEnd = await endOf(page);
    check('the break key ends the run with "Stopped with Ctrl+C." and status 130',
          brokenEnd.status === 'Stopped with Ctrl+C.' && brokenEnd.exit === 'exit status 130' &&
              brokenEnd.exitStatus === '130' && broken.status === 130,
          JSON.stringify(brokenEnd));
    // Typed ahead, the headless run never has an idle pass on the map, so its readouts (and with
    // them the row the prompt starts on) are not there; what must agree is the end of the line.
    let breakLines = [];
    const breakComplaint = await waitForCanvas(page, (rgb) => {
        breakLines = cellsOf(rgb, glyphs, codePage, []);
        const row = breakLines.findIndex((line) => line.startsWith('*Break*'));
        return row > 0 && breakLines[row - 1].startsWith('DEGREES? 9') ? ''
                : 'no "*Break*" below "DEGREES? 9"';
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
    const failedEnd = await endOf(page);
    // The words name the error; its place in the program follows in small print.
    check('an "Overflow" report ends the run with "The program stopped: Overflow.", status 1 and ' +
              'the whole report in small print',
          /^Overflow at address [0-9A-F]{4}:[0-9A-F]{4}$/.test(failed.report) &&
                  failed.status === 1 &&
              failedEnd.status === 'The program stopped: Overflow.' &&
              failedEnd.exit === `exit status 1 · ${failed.report}` &&
                      failedEnd.exitStatus === '1' &&
              failedEnd.button,
          `${JSON.stringify(failedEnd)}; headless ${failed.status} "${failed.report}"`);
    let reportLines = [];
    const reportComplaint = await waitForCanvas(page, (rgb) => {
        reportLines = cellsOf(rgb, glyphs, codePage, []);
        return reportLines.some((line) => line.startsWith(failed.report)) ? '' : 'no report line';
    });
    check('the canvas shows the report', !reportComplaint,
          `${reportComplaint}\n${reportLines.slice(0, 8).join('\n')}`);
    await checkRestart(page, options, title, 'after the error report');
    await playWithKeysOnScreen(page, options);
}

// At the results on desktops from a tablet upright to a wide screen: nothing to scroll, every
// control and the whole figures panel on screen, the screen 4:3 or whole pixels, a screen pixel
// at least a device pixel (letters keep their strokes), and at 1920x1080 whole pixels still.
async function checkDesktopLayouts(page) {
    const problems = [];
    for (const [width, height] of [[768, 1024], [1024, 768], [1280, 720], [1366, 768],
                                   [1920, 1080]]) {
        await page.setViewportSize({width, height});
        const layout = await layoutOf(page);
        problems.push(...layout.problems.map((problem) => `${width}x${height}: ${problem}`));
        if (layout.canvas.width < 640) problems.push(`${width}x${height}: the screen is ` +
                                                     `${layout.canvas.width} px wide`);
        if (width === 1920 && !layout.canvas.wholeScale) {
            problems.push(`1920x1080: the screen is ` +
                          `${layout.canvas.width}x${layout.canvas.height}, not whole pixels`);
        }
    }
    await page.setViewportSize({width: 1400, height: 1100});
    check('at the results at 768x1024, 1024x768, 1280x720, 1366x768 and 1920x1080 the figures ' +
          'and every control are on screen, nothing scrolls, and a screen pixel is a device ' +
          'pixel or more (whole pixels at 1920x1080)', problems.length === 0, problems.join('\n'));
}

async function endOf(page) {
    return page.evaluate(() => ({
        status: document.getElementById('status').textContent,
        exit: document.getElementById('exit').textContent,
        exitStatus: document.body.dataset.exitStatus,
        button: !document.getElementById('restart').hidden,
    }));
}

// A key script in short: "8x6 <up>x7 6x34 <right>".
function inShort(script) {
    const keys = script.match(/<[^>]+>|./g) ?? [];
    const runs = [];
    for (const key of keys) {
        if (runs.length && runs[runs.length - 1][0] === key) runs[runs.length - 1][1] += 1;
        else runs.push([key, 1]);
    }
    return runs.map(([key, count]) => (count > 1 ? `${key}x${count}` : key)).join(' ') || 'nothing';
}

// The keys on screen behind their toggle, beside the keyboard; clicks on the map that place the
// cursor; the layout with the keys and without, at 1920x1080 too. The run stands at the second
// picture.
async function playWithKeysOnScreen(page, options) {
    const hiddenAtFirst = await page.evaluate(() => document.getElementById('keypad').hidden);
    check('on a desktop the keys on screen wait behind their toggle', hiddenAtFirst);
    await page.click('#keys-toggle');
    await page.click('#keypad [data-key="next"]');
    let script = 'a ';
    const third = headlessScreen(options, script);
    const thirdComplaint = await waitForCanvas(page, (rgb) => sameComplaint(rgb, third.rgb));
    const focus = await page.evaluate(() => document.activeElement?.id);
    check('"Next" on screen goes on to the next picture and leaves the keyboard on the screen',
          !thirdComplaint && focus === 'screen', `${thirdComplaint}; the focus is on "${focus}"`);

    await press(page, ['c']);
    script += 'c';
    let cursor = {x: 331, y: 30};
    const map = headlessScreen(options, script);
    const mapComplaint = await waitForCanvas(page, (rgb) => mapRingComplaint(rgb, map.rgb, cursor.x,
                                                                             cursor.y));
    check('a key typed after one on screen goes on to the map', !mapComplaint, mapComplaint);

    // Pressed from the keyboard, a key on screen keeps the focus.
    await page.focus('#keypad .keyset:not([hidden]) [data-key="down"]');
    await page.keyboard.press('Enter');
    script += '<down>';
    cursor = {x: 331, y: 31};
    const pressed = await page.evaluate(() => document.activeElement?.dataset.key);
    const down = headlessScreen(options, script);
    const downComplaint = await waitForCanvas(page, (rgb) => mapRingComplaint(rgb, down.rgb,
                                                                              cursor.x, cursor.y));
    check('"↓" on screen pressed from the keyboard moves the cursor and keeps the focus',
          pressed === 'down' && !downComplaint, `${downComplaint}; the focus is on "${pressed}"`);

    // Inside the map; then to a point from which both fast moves stop short of their limits;
    // then past the top right corner and past the bottom left one.
    for (const pixel of [{x: 254, y: 117}, {x: 595, y: 50}, {x: 639, y: 0}, {x: 0, y: 199}]) {
        const moves = tapScript('map', cursor, pixel);
        const point = await pointOfPixel(page, pixel);
        await page.mouse.click(point.x, point.y);
        script += moves.script;
        cursor = moves.at;
        const expected = headlessScreen(options, script);
        const complaint = await waitForCanvas(page, (rgb) => mapRingComplaint(rgb, expected.rgb,
                                                                              cursor.x, cursor.y));
        const shown = await page.evaluate(() => Module.page.cursor());
        check(`a click at map pixel (${pixel.x},${pixel.y}) types ${inShort(moves.script)}: the ` +
              `cursor at (${cursor.x},${cursor.y}), the screen the headless one`,
              !complaint && shown.x === cursor.x && shown.y === cursor.y,
              `${complaint}; the cursor at ${JSON.stringify(shown)}`);
    }

    await page.click('#keypad [data-key="blowUp"]');
    script += '<ctrl-v>';
    const blowUp = headlessScreen(options, script);
    const blowUpComplaint = await waitForCanvas(page, (rgb) => ringComplaint(rgb, blowUp.rgb, 317,
                                                                             92));
    check('"Blow up" on screen opens the blow-up view', !blowUpComplaint, blowUpComplaint);

    // An arrow held down repeats like a held key, and every repeat is a key the program takes.
    const left = await page.locator('#keypad [data-set="blowup"] [data-key="left"]').boundingBox();
    await page.mouse.move(left.x + left.width / 2, left.y + left.height / 2);
    await page.mouse.down();
    await page.waitForTimeout(800);
    await page.mouse.up();
    await page.waitForTimeout(200);
    const held = await page.evaluate(() => Module.page.cursor());
    const repeats = 317 - held.x;
    script += '<left>'.repeat(Math.max(repeats, 0));
    const heldScreen = headlessScreen(options, script);
    const heldComplaint = await waitForCanvas(page, (rgb) => ringComplaint(rgb, heldScreen.rgb,
                                                                           held.x, 92));
    check(`a held arrow repeats (${repeats} moves) and each repeat is the key the headless run ` +
          `takes`,
          repeats > 1 && held.y === 92 && !heldComplaint,
          `${heldComplaint}; the cursor at ${JSON.stringify(held)}`);

    const withKeys = await layoutOf(page);
    check('at 1400x1100 with the keys on screen everything is on screen',
          withKeys.problems.length === 0, withKeys.problems.join('\n'));
    await page.click('#keys-toggle');
    await page.setViewportSize({width: 1920, height: 1080});
    const desktop = await layoutOf(page);
    check('at 1920x1080 the keys hide again and the screen is 1280x1000, two by five pixels a ' +
          'pixel',
          desktop.keys === 0 && desktop.canvas.width === 1280 && desktop.canvas.height === 1000 &&
              desktop.canvas.wholeScale,
          JSON.stringify(desktop.canvas));
    const desktopProblems = await layoutProblems(page);
    await page.click('#keys-toggle');
    desktopProblems.push(...(await layoutProblems(page)).map((problem) => `with the keys: ` +
                                                                          `${problem}`));
    check('at 1920x1080 everything is on screen, with the keys and the figures panel or without',
          desktopProblems.length === 0, desktopProblems.join('\n'));

    // The toggle was left on: the next visit has the keys on screen again.
    await page.reload({timeout: kStepTimeoutMs});
    await waitForRun(page, 'running');
    const kept = await page.waitForFunction(() => !document.getElementById('keypad').hidden, null,
                                            {timeout: kStepTimeoutMs}).then(() => true,
                                                                            () => false);
    check('the keys on screen, once turned on, are there again on the next visit', kept);
}

// "Start again" after an end: the title picture again (keys typed at the ended screen are not
// carried into the new run), and a key takes it to the next picture.
async function checkRestart(page, options, title, when) {
    await press(page, ['a', 'Enter']);
    await page.click('#restart');
    await waitForRun(page, 'running');
    await page.focus('#screen');
    const titleComplaint = await waitForCanvas(page, (rgb) => sameComplaint(rgb, title.rgb));
    check(`"Start again" ${when} shows the title picture`, !titleComplaint, titleComplaint);
    await press(page, ['a']);
    const next = headlessScreen(options, 'a');
    const nextComplaint = await waitForCanvas(page, (rgb) => sameComplaint(rgb, next.rgb));
    const run = await page.evaluate(() => document.body.dataset.run);
    check(`a key ${when} and the restart goes on to the next picture`,
          !nextComplaint && run === 'running', `${nextComplaint}; run ${run}`);
}

async function main() {
    const options = parseArguments(process.argv.slice(2),
                                   ['dishaim', 'page', 'glyphs', 'code-page', 'pictures',
                                    'chromium']);
    const glyphs = readGlyphs(options.glyphs);
    const codePage = readCodePage(options['code-page']);
    const problems = await withPageServer(options.page, (origin) =>
        inBrowser(chromium, options, {viewport: {width: 1400, height: 1100}}, origin,
                  'the browser run went through', async (context, page) => {
                      await page.goto(origin, {timeout: kStepTimeoutMs});
                      await play(page, options, glyphs, codePage);
                  }));
    const of = (kind) => problems.filter((problem) => problem.startsWith(kind));
    check('the page asked for nothing but its own files', of('foreign').length === 0,
          of('foreign').join('\n'));
    check('the page threw no script error', of('script').length === 0, of('script').join('\n'));
    const others = problems.filter((problem) => !/^(foreign|script)/.test(problem));
    check('nothing was logged as an error and every request was answered', others.length === 0,
          others.join('\n'));
    finish('browser');
}

await main();
