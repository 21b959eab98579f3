// Plays the web page as on a phone: headless Chromium with a 390x844 viewport at three device
// pixels a CSS pixel, touch and mobile emulation, and nothing typed on a keyboard. A whole
// calculation with taps alone (the pictures, a tap on the map, the blow-up view and two taps in
// it, the guide through a bare Enter, a typed longitude with a Backspace in it, W, the results,
// N to the end and Start again), each screen against the headless runner's for the same keys,
// the moves of a tap worked out from the program's rules. At each kind of wait the layout at
// 360x640, 390x844, 640x360 and 844x390: everything on screen with room for today's figures,
// nothing to scroll, thumb-sized keys, a 4:3 screen never smoothed; a double tap never zooms.
// Nothing may be logged as an error, fail to load or come from elsewhere.
//
//   node phone_test.mjs --dishaim BIN --page DIR --glyphs glyph_table.cpp --code-page FILE
//                       --pictures DIR --chromium BIN [--screenshots DIR]
//
// With --screenshots, the map after the tap is saved as phone-portrait.png and
// phone-landscape.png there.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import {chromium} from 'playwright-core';

import {axeProblems, blowUpPlace, canvasPixels, cellsOf, kBlowUpStep, readoutsOf, spokenLines,
        check, finish, headlessScreen, kChromiumFlags, kStepTimeoutMs, kWidthPx,
        invertedCellComplaint, layoutProblems, mapRingComplaint, parseArguments, pointOfPixel,
        readCodePage, readGlyphs, ringComplaint, sameComplaint, tapScript, textScreenComplaint,
        waitForCanvas, waitForRun, inBrowser, withPageServer} from './page_checks.mjs';

const kPhone = {viewport: {width: 390, height: 844}, deviceScaleFactor: 3, isMobile: true,
                hasTouch: true};
const kSizes = [[360, 640], [390, 844], [640, 360], [844, 390]];

async function tapKeys(page, names) {
    for (const name of names) {
        await page.locator(`#keypad .keyset:not([hidden]) [data-key="${name}"]`).tap();
    }
}

async function waitForKeys(page, set) {
    await page.waitForFunction((wanted) => document.body.dataset.keys === wanted, set,
                               {timeout: kStepTimeoutMs});
}

async function tapPixel(page, pixel) {
    const point = await pointOfPixel(page, pixel);
    await page.touchscreen.tap(point.x, point.y);
}

// The cursor once the keys of a tap are through (it stops moving).
async function waitForCursorToSettle(page) {
    let last = null;
    for (let round = 0; round < 100; ++round) {
        await page.waitForTimeout(50);
        const now = await page.evaluate(() => Module.page.cursor());
        if (last && now.x === last.x && now.y === last.y) return now;
        last = now;
    }
    return last;
}

// At the results a tap on the field and the phone's keyboard look up a ZIP code: its figures
// appear, and the program, which keeps the results screen, gets none of the keys.
async function typeInTheField(page, results) {
    await page.waitForFunction(() => document.getElementById('figures').dataset.for === 'station',
                               null, {timeout: kStepTimeoutMs});
    await page.locator('#figures-query').tap();
    await page.keyboard.type('20001');
    await page.keyboard.press('Enter');
    const found =
        await page.waitForFunction(() => document.getElementById('figures').dataset.for === 'place',
                                   null,
                                             {timeout: kStepTimeoutMs}).then(() => true,
                                                                             () => false);
    const state = await page.evaluate(() => ({
        focus: document.activeElement?.id,
        keys: document.body.dataset.keys,
        caption: document.querySelector('#figures caption')?.textContent,
    }));
    const untouched = await waitForCanvas(page, (rgb) => sameComplaint(rgb, results.rgb));
    check('on a phone the field at the results takes a tap and the keyboard: the figures for ' +
          '20001 appear, the field keeps the focus and the program keeps its results screen',
          found && state.focus === 'figures-query' && state.keys === 'question' &&
              /Washington/.test(state.caption) && !untouched,
          `${JSON.stringify(state)}; ${untouched}`);
}

async function checkLayouts(page, when) {
    const problems = [];
    for (const [width, height] of kSizes) {
        await page.setViewportSize({width, height});
        problems.push(...(await layoutProblems(page)).map((problem) => `${width}x${height}: ` +
                                                                       `${problem}`));
    }
    await page.setViewportSize(kPhone.viewport);
    check(`${when}: at ${kSizes.map(([w, h]) => `${w}x${h}`).join(', ')} everything is on screen ` +
              'with the figures panel and without, nothing scrolls, the keys are 44 CSS px or ' +
              'more and the screen is 4:3, never smoothed',
          problems.length === 0, problems.join('\n'));
}

// The screen against the headless one after `script` (or against `reference` itself), by
// `complaint(canvas, reference)`.
async function checkScreen(page, options, script, name, complaint, reference = null) {
    const expected = reference ?? headlessScreen(options, script);
    const found = await waitForCanvas(page, (rgb) => complaint(rgb, expected.rgb));
    check(name, !found, found);
    return expected;
}

async function play(page, options, glyphs, codePage) {
    await waitForRun(page, 'running');
    const start = await page.evaluate(() => ({
        keypad: !document.getElementById('keypad').hidden,
        keys: document.body.dataset.keys,
        help: document.getElementById('help').textContent,
    }));
    check('on a phone the keys on screen are there from the start, "Next" at the title, and the ' +
              'line under the screen names it',
          start.keypad && start.keys === 'picture' && start.help.includes('Next'),
          JSON.stringify(start));

    const stages = [];
    const atStage = async (name) =>
        stages.push(...(await axeProblems(page)).map((problem) => `${name}: ${problem}`));
    await atStage('the title');
    const titleWords = await spokenLines(page);
    check('the live region has the title picture\'s words', titleWords.includes('PRESS ANY KEY') &&
              titleWords.includes('SATELLITE DISH'), titleWords.join(' | '));

    // The three pictures, then the map with its ring at (331, 30): a tap on a picture is a key.
    let script = '';
    await tapPixel(page, {x: 320, y: 100});
    script += ' ';
    await checkScreen(page, options, script, 'a tap on the title picture shows the second picture',
                      sameComplaint);
    await tapKeys(page, ['next']);
    script += ' ';
    await checkScreen(page, options, script, '"Next" shows the third picture', sameComplaint);
    await tapKeys(page, ['next']);
    script += ' ';
    await waitForKeys(page, 'map');
    await checkScreen(page, options, script, '"Next" shows the map with its cursor',
                      (rgb, reference) => mapRingComplaint(rgb, reference, 331, 30));
    await atStage('the map');
    const mapWords = await spokenLines(page);
    const mapStatus = await page.locator('#status').textContent();
    check('at the map the live region reads the readouts and the legend, and the status line ' +
          'says where the program is', mapWords[0] === 'LATITUDE 60.00' &&
                      mapWords[1] === 'LONGITUDE 100.00' &&
              mapWords.some((line) => line.startsWith('ARROWS MOVE')) && mapStatus === 'The map',
          `${mapWords.join(' | ')}; status "${mapStatus}"`);
    const mapHelp = await page.evaluate(() => document.getElementById('help').textContent);
    check('on the map the line under the screen says what a tap does and names the keys',
          /^Tap the map to move the cursor there/.test(mapHelp) && mapHelp.includes('Blow up') &&
              mapHelp.includes('Enter'),
          mapHelp);

    const tapped = {x: 224, y: 104};
    const toTapped = tapScript('map', {x: 331, y: 30}, tapped);
    await tapPixel(page, tapped);
    script += toTapped.script;
    await checkScreen(page, options, script,
                      `a tap at map pixel (${tapped.x},${tapped.y}) brings the cursor there with ` +
                      `the ` +
                          'moves a person would type',
                      (rgb, reference) => mapRingComplaint(rgb, reference, toTapped.at.x,
                                                           toTapped.at.y));
    const marker = await page.evaluate(() => {
        const ring = document.getElementById('marker').getBoundingClientRect();
        const box = document.getElementById('screen').getBoundingClientRect();
        return {hidden: document.getElementById('marker').hidden,
                x: (ring.left + ring.width / 2 - box.left) * 640 / box.width,
                y: (ring.top + ring.height / 2 - box.top) * 200 / box.height};
    });
    check('on a phone a ring outside the canvas marks the point the cursor names',
          !marker.hidden && Math.abs(marker.x - (toTapped.at.x + 0.5)) < 1 &&
                  Math.abs(marker.y - (toTapped.at.y + 0.5)) < 1,
          JSON.stringify(marker));
    const movedWords = await spokenLines(page);
    check('the live region reads the readouts as the cursor moves',
          movedWords[0] !== 'LATITUDE 60.00' &&
              movedWords[0].startsWith('LATITUDE ') && movedWords[1].startsWith('LONGITUDE '),
          movedWords.join(' | '));
    if (options.screenshots) {
        await page.screenshot({path: path.join(options.screenshots, 'phone-portrait.png')});
        await page.setViewportSize({width: 844, height: 390});
        await page.screenshot({path: path.join(options.screenshots, 'phone-landscape.png')});
        await page.setViewportSize(kPhone.viewport);
    }
    await checkLayouts(page, 'on the map');

    await tapKeys(page, ['blowUp']);
    script += '<ctrl-v>';
    await waitForKeys(page, 'blowup');
    await checkScreen(page, options, script, '"Blow up" opens the blow-up view',
                      (rgb, reference) => ringComplaint(rgb, reference, 317, 92));
    await atStage('the blow-up view');
    const fastGone = await page.locator('#keypad .keyset:not([hidden]) [data-key^="fast"]').count();
    check('the blow-up view offers the arrows and Enter without the fast moves', fastGone === 0,
          `${fastGone} fast moves`);
    // Taps at the centre and near the corners that the view's cursor reaches: each brings the
    // readouts within one blow-up step of the place under the finger.
    const opened = readoutsOf(cellsOf(await canvasPixels(page), glyphs, codePage, []));
    let at = {x: 317, y: 92};
    for (const pixel of [{x: 302, y: 97}, {x: 12, y: 20}, {x: 588, y: 20}, {x: 588, y: 190},
                         {x: 12, y: 190}]) {
        await tapPixel(page, pixel);
        const reached = await waitForCursorToSettle(page);
        script += tapScript('blowup', at, reached).script;
        at = reached;
        await checkScreen(page, options, script,
                          `a tap at (${pixel.x},${pixel.y}) in the blow-up view moves its cursor ` +
                              `(to ${at.x},${at.y}) by the arrows`,
                          (rgb, reference) => ringComplaint(rgb, reference, at.x, at.y));
        const wanted = blowUpPlace(opened, {x: pixel.x + 0.5, y: pixel.y + 0.5});
        const shown = readoutsOf(cellsOf(await canvasPixels(page), glyphs, codePage, []));
        const off = {latitude: Math.abs(shown.latitude - wanted.latitude),
                     longitude: Math.abs(shown.longitude - wanted.longitude)};
        // The readouts show two decimals.
        check(`the readouts after the tap at (${pixel.x},${pixel.y}) name the place under the ` +
                  'finger within one blow-up step',
              off.latitude <= kBlowUpStep.latitude + 0.005 && off.longitude <= kBlowUpStep.longitude
                      + 0.005,
              `shown ${JSON.stringify(shown)}, under the finger ${JSON.stringify(wanted)}`);
    }

    // The program on the page has had its idle passes in the blow-up view before Enter, which
    // write the readouts; typed ahead, the headless run has none after its moves. So the rows of
    // the readouts come from the headless screen before Enter, the rest from the one after it.
    const beforeEnter = headlessScreen(options, script);
    await tapKeys(page, ['enter']);
    script += '<enter>';
    await waitForKeys(page, 'line');
    const prompt = headlessScreen(options, script);
    const kReadoutRowsPx = 2 * 8;
    prompt.rgb.set(beforeEnter.rgb.subarray(0, kReadoutRowsPx * kWidthPx));
    // The line editor shows its cursor on the graphics screen as an inverted cell, after "DEGREES?
    // ".
    await checkScreen(page, options, script, 'Enter accepts the station and asks for the satellite',
                      (rgb, reference) => invertedCellComplaint(rgb, reference, 4, 10), prompt);
    await checkLayouts(page, 'at the line editor');
    await tapKeys(page, ['enter']);
    script += '<enter>';
    await checkScreen(page, options, script, 'a bare Enter shows the satellite guide',
                      textScreenComplaint);
    await atStage('the guide');
    const guideWords = await spokenLines(page);
    check('at the guide the live region reads its satellites, a cell of the table a line',
          guideWords[0] === 'SATELLITE GUIDE AS OF APRIL 1986' &&
                  guideWords.includes('SPACENET 2 69 W') &&
              guideWords.includes('* MORELOS 1 113.5 W') &&
                      guideWords[guideWords.length - 1].startsWith('DEGREES?'),
          guideWords.join(' | '));

    await tapKeys(page, ['digit1', 'digit0', 'digit2', 'backspace', 'digit1', 'point', 'digit5']);
    script += '102<bksp>1.5';
    await checkScreen(page, options, script, 'the digits, Backspace and the point type "101.5"',
                      textScreenComplaint);
    await tapKeys(page, ['enter', 'west', 'enter']);
    script += '<enter>W<enter>';
    await waitForKeys(page, 'question');
    const results = await checkScreen(page, options, script,
                                      'Enter, W and Enter give the results screen of the ' +
                                      'headless run',
                                      sameComplaint);
    const lines = cellsOf(await canvasPixels(page), glyphs, codePage, []);
    check('the results name the tapped station and the typed satellite',
          results.text.includes('101.5') &&
                  lines.some((line) => line.startsWith('SAT. LONGITUDE') &&
                                                                 line.includes('101.5')),
          lines.slice(0, 8).join('\n'));
    await atStage('the results');
    const resultsWords = await spokenLines(page);
    check('at the results the live region reads them',
          resultsWords.includes('SAT. LONGITUDE 101.5 W') &&
              resultsWords.some((line) => line.startsWith('AZMUTH EQUALS ')) &&
              resultsWords[resultsWords.length - 1] === 'CALCULATE ANOTHER (Y/N) ?',
          resultsWords.join(' | '));
    await checkLayouts(page, 'at the results question');
    await typeInTheField(page, results);

    await tapKeys(page, ['no']);
    script += 'N';
    await waitForKeys(page, 'picture');
    await checkScreen(page, options, script, '"N" shows the closing picture', sameComplaint);
    await tapKeys(page, ['next']);
    script += ' ';
    await waitForRun(page, 'ended');
    const ended = await page.evaluate(() => ({
        status: document.getElementById('status').textContent,
        exit: document.getElementById('exit').textContent,
        exitStatus: document.body.dataset.exitStatus,
        keys: document.body.dataset.keys,
    }));
    const orderly = await checkScreen(page, options, script, 'the final screen stays on the canvas',
                                      textScreenComplaint);
    check('the end says "The program has ended." with the exit status in small print, and no keys',
          ended.status === 'The program has ended.' &&
                  ended.exit === `exit status ${orderly.status}` &&
              ended.exitStatus === '0' && ended.keys === '',
          JSON.stringify(ended));
    await checkLayouts(page, 'at the end, with "Start again"');
    await atStage('the end');
    check('axe finds nothing serious or critical at the title, the map, the blow-up view, the ' +
          'guide, the results and the end', stages.length === 0, stages.join('\n'));

    // A double tap on the page zooms nothing.
    const help = await page.locator('#help').boundingBox();
    await page.touchscreen.tap(help.x + 20, help.y + 5);
    await page.touchscreen.tap(help.x + 20, help.y + 5);
    const zoom = await page.evaluate(() => ({
        scale: visualViewport.scale,
        touchAction: getComputedStyle(document.documentElement).touchAction,
        viewport: document.querySelector('meta[name="viewport"]').content,
    }));
    check('a double tap does not zoom: touch-action manipulation and a device-width viewport',
          zoom.scale === 1 && zoom.touchAction === 'manipulation' &&
                  zoom.viewport.includes('width=device-width'),
          JSON.stringify(zoom));

    await page.locator('#restart').tap();
    await waitForRun(page, 'running');
    await checkScreen(page, options, '', 'a tap on "Start again" brings the title picture back',
                      sameComplaint);
}

async function main() {
    const options = parseArguments(process.argv.slice(2),
                                   ['dishaim', 'page', 'glyphs', 'code-page', 'pictures',
                                    'chromium']);
    const glyphs = readGlyphs(options.glyphs);
    const codePage = readCodePage(options['code-page']);
    if (options.screenshots) fs.mkdirSync(options.screenshots, {recursive: true});
    const problems = await withPageServer(options.page, (origin) =>
        inBrowser(chromium, options, kPhone, origin, 'the phone run went through',
                  async (context, page) => {
                      await page.goto(origin, {timeout: kStepTimeoutMs});
                      await play(page, options, glyphs, codePage);
                  }));
    check('nothing was logged as an error, every request was answered and none went elsewhere',
          problems.length === 0, problems.join('\n'));
    finish('phone');
}

await main();
