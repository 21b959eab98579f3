// The aiming view on a phone, with its position and its orientation emulated: headless Chromium at
// 390x844, the position through Playwright's geolocation, the orientation through the DevTools
// protocol's sensor override (the absolute orientation, which the browser gives as
// deviceorientationabsolute). "Use my location" names the station and moves the program's cursor
// there by the program's own keys (its readouts, read from the live region, name the place within
// half a map step); the figures for it and the satellite are those of `dishaim aim --json`, the
// 1986 program's among them; the compass says the turn to make for three headings and the cue
// sounds and vibrates once within the tolerance, and not when switched off; the tilt gauge reads
// two pitches on the dish's face and one along the feed arm. A browser that may not know the
// position says so and what still works. axe finds nothing serious, nothing scrolls sideways, and
// nothing is logged as an error.
//
//   node aim_test.mjs --dishaim BIN --page DIR --chromium BIN [--screenshots DIR]
//
// With --screenshots, the view with the compass saying the turn is saved as phone-aim.png there.
import {spawnSync} from 'node:child_process';
import path from 'node:path';

import {chromium} from 'playwright-core';

import {axeProblems, check, finish, inBrowser, kStepTimeoutMs, parseArguments, skewWording,
        waitForRun, withPageServer} from './page_checks.mjs';

const kDenver = {latitude: 39.7491, longitude: -104.9946, accuracy: 12};
const kPhone = {viewport: {width: 390, height: 844}, deviceScaleFactor: 3, isMobile: true,
                hasTouch: true};
const kDish = {offset: '22.3', diameter: '60', band: 'Ku'};
// The map's steps: 10/37 degrees of latitude and 10/71 of longitude a pixel.
const kMapStep = {latitude: 10 / 37, longitude: 10 / 71};

function aimFigures(options) {
    const run = spawnSync(options.dishaim, ['aim', '--station',
                                            `${kDenver.latitude},${kDenver.longitude}`,
                                            '--satellite', '119W', '--offset', kDish.offset,
                                            '--dish', `${kDish.diameter}cm`, '--band', kDish.band,
                                            '--json', '--date',
                                            new Date().toISOString().slice(0, 10)],
                          {encoding: 'utf8', timeout: 30000});
    if (run.status !== 0) throw new Error(`dishaim aim: ${run.stderr}`);
    return JSON.parse(run.stdout);
}

// ---- The phone's orientation --------------------------------------------------------------------

function multiply([ax, ay, az, aw], [bx, by, bz, bw]) {
    return [aw * bx + ax * bw + ay * bz - az * by, aw * by - ax * bz + ay * bw + az * bx,
            aw * bz + ax * by - ay * bx + az * bw, aw * bw - ax * bx - ay * by - az * bz];
}

// The orientation of DeviceOrientationEvent's angles (degrees: alpha about the vertical, then beta
// about the phone's left-right axis, then gamma about its bottom-top axis) as a quaternion.
function quaternionOf(alpha, beta, gamma) {
    const half = (degrees) => degrees * Math.PI / 360;
    const [x, y, z, w] = multiply(multiply([0, 0, Math.sin(half(alpha)), Math.cos(half(alpha))],
                                           [Math.sin(half(beta)), 0, 0, Math.cos(half(beta))]),
                                  [0, Math.sin(half(gamma)), 0, Math.cos(half(gamma))]);
    return {x, y, z, w};
}

async function orient(cdp, alpha, beta, gamma) {
    await cdp.send('Emulation.setSensorOverrideReadings',
                   {type: 'absolute-orientation', reading: {quaternion: quaternionOf(alpha, beta,
                                                                                     gamma)}});
}

// ---- Steps -------------------------------------------------------------------------------------

async function tap(page, selector) {
    await page.locator(selector).tap();
}

async function waitForText(page, selector, pattern) {
    const found = await page.waitForFunction(
        ([s, p]) => new RegExp(p).test(document.querySelector(s)?.textContent ?? ''),
        [selector, pattern.source], {timeout: kStepTimeoutMs}).then(() => true, () => false);
    return {found, text: await page.locator(selector).textContent()};
}

async function noSidewaysScroll(page) {
    return page.evaluate(() => {
        const aim = document.getElementById('aim');
        return document.documentElement.scrollWidth <= innerWidth &&
               aim.scrollWidth <= aim.clientWidth;
    });
}

// The program's readouts, read from its words in the live region.
async function liveReadouts(page) {
    return page.evaluate(() => {
        const lines = [...document.querySelectorAll('#screen-text p')].map((p) => p.textContent);
        const value = (name) => Number((lines.find((line) => line.startsWith(name))
                                        ?? '').split(' ')[1]);
        return {latitude: value('LATITUDE'), longitude: value('LONGITUDE'), lines};
    });
}

async function play(context, page, options, aim) {
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setSensorOverrideEnabled',
                   {enabled: true, type: 'absolute-orientation'});
    await orient(cdp, 0, 0, 0);
    await page.evaluate(() => {
        window.cues = {vibrations: 0, tones: 0};
        Object.defineProperty(navigator, 'vibrate',
                              {value: () => { window.cues.vibrations += 1; return true; }});
        const create = AudioContext.prototype.createOscillator;
        AudioContext.prototype.createOscillator = function () {
            window.cues.tones += 1;
            return create.call(this);
        };
    });
    await waitForRun(page, 'running');
    for (let i = 0; i < 3; ++i) await tap(page, '#keypad .keyset:not([hidden]) [data-key="next"]');
    await page.waitForFunction(() => document.body.dataset.keys === 'map', null,
                               {timeout: kStepTimeoutMs});

    await tap(page, '#tab-aim');
    check('the aiming view opens beside the program and nothing in it scrolls sideways',
          await page.locator('#aim').isVisible() && await noSidewaysScroll(page));
    const atOpen = await axeProblems(page);
    check('axe finds nothing serious or critical in the aiming view', atOpen.length === 0,
          atOpen.join('\n'));

    await tap(page, '#aim-locate');
    const located = await waitForText(page, '#aim-station', /39\.7491° N 104\.9946° W/);
    check('"Use my location" names the phone\'s position and moves the program\'s cursor there',
          located.found && located.text.includes('moved there by its own keys'), located.text);
    await tap(page, '#tab-program');
    let readouts = null;
    let placed = false;
    for (let round = 0; round < 60 && !placed; ++round) {
        await page.waitForTimeout(100);
        readouts = await liveReadouts(page);
        placed = Math.abs(readouts.latitude - kDenver.latitude) <= kMapStep.latitude / 2 + 0.005 &&
                 Math.abs(readouts.longitude + kDenver.longitude) <= kMapStep.longitude / 2 + 0.005;
    }
    check('the program\'s readouts, read in the live region, name the position within half a map ' +
          'step',
          placed, JSON.stringify(readouts));

    await tap(page, '#tab-aim');
    await tap(page, '#aim-longitude');
    await page.keyboard.type('119');
    await page.selectOption('#aim-side', 'W');
    await page.locator('#aim-dish summary').tap();
    for (const [name, value] of Object.entries(kDish)) {
        const field = page.locator(`#aim-dish [name="${name}"]`);
        if (name === 'band') await field.selectOption({label: value});
        else await field.fill(value);
    }
    await tap(page, '#aim-satellite button[type="submit"]');
    const compassText = `${aim.magnetic_azimuth_deg.toFixed(1)}°`;
    const figures = await waitForText(page, '#aim-figures [data-figure="Compass heading"]',
                                      new RegExp(compassText.replace('.', '\\.')));
    const model = aim.model_1986;
    const shown1986 = await page.locator('#aim-figures [data-figure="1986 program"]').textContent();
    const tolerance = await page.locator('#aim-figures [data-figure="Aim within"]').textContent();
    const skew = await page.evaluate(() => {
        const value = document.querySelector('#aim-figures [data-figure="LNB skew"]');
        return `${value?.textContent} ${value?.nextElementSibling?.textContent}`;
    });
    const shown1986Wanted = `azimuth ${model.azimuth_deg.toFixed(1)}°, ` +
                            `elevation ${model.elevation_deg.toFixed(1)}°`;
    check('the figures are those of dishaim aim for the position and the satellite 119 W, the ' +
              '1986 program\'s, the dish\'s tolerance and the LNB skew worded as the figures ' +
              'panel words it among them',
          figures.found && shown1986.includes(shown1986Wanted) &&
              tolerance === `±${aim.tolerance_deg.toFixed(1)}°` && skew === skewWording(aim),
          `${figures.text}; ${shown1986}; ${tolerance}; ${skew}`);

    // Held up, the phone points where its back faces: alpha 360 - heading, beta 90.
    await tap(page, '#aim-compass-start');
    const headings = [
        {heading: aim.magnetic_azimuth_deg - 40, turn: 'Turn 40° right'},
        {heading: aim.magnetic_azimuth_deg + 100, turn: 'Turn 100° left'},
        {heading: aim.magnetic_azimuth_deg + aim.tolerance_deg / 2,
         turn: 'On the satellite\'s heading'},
    ];
    for (const {heading, turn} of headings) {
        await orient(cdp, (360 - heading + 360) % 360, 90, 0);
        const shown = await waitForText(page, '#aim-turn', new RegExp(`^${turn}$`));
        check(`pointed at ${heading.toFixed(1)}° magnetic the compass says "${turn}"`, shown.found,
              shown.text);
        if (options.screenshots && turn.endsWith('right')) {
            await page.locator('#aim-compass').scrollIntoViewIfNeeded();
            await page.evaluate(() => { document.getElementById('aim').scrollTop -= 120; });
            await page.screenshot({path: path.join(options.screenshots, 'phone-aim.png')});
        }
    }
    const accuracy = await page.locator('#aim-compass-note').textContent();
    check('the compass says what the sensor gives of its accuracy, and warns of metal and magnets',
          /accuracy/.test(accuracy) &&
                  /Metal and magnets/.test(await page.locator('#aim-compass').textContent()),
          accuracy);
    const cued = await page.evaluate(() => ({...window.cues}));
    await orient(cdp, (360 - aim.magnetic_azimuth_deg + 60) % 360, 90, 0);
    await waitForText(page, '#aim-turn', /^Turn/);
    await page.locator('#aim-tone').uncheck();
    await page.locator('#aim-vibrate').uncheck();
    await orient(cdp, (360 - aim.magnetic_azimuth_deg) % 360, 90, 0);
    await waitForText(page, '#aim-turn', /^On the/);
    const quiet = await page.evaluate(() => ({...window.cues}));
    check('within the tolerance the phone sounds a tone and vibrates once, and with both ' +
          'switched off neither', cued.tones === 1 && cued.vibrations === 1 &&
              quiet.tones === 1 && quiet.vibrations === 1,
          `${JSON.stringify(cued)} then ${JSON.stringify(quiet)}`);

    // On the face the screen faces where the face does: its elevation is 90 - beta.
    await tap(page, '#aim-tilt-start');
    const face = aim.dish_face_elevation_deg;
    const pitches = [
        {placement: 'face', beta: 90 - (face - 5), reads: face - 5,
         words: 'Lean the dish back 5.0°'},
        {placement: 'face', beta: 90 - (face + 3.5), reads: face + 3.5,
         words: 'Tip the dish forward 3.5°'},
        {placement: 'arm', beta: face + 1.2, reads: face + 1.2, words: 'Tip the dish forward 1.2°'},
    ];
    for (const {placement, beta, reads, words} of pitches) {
        await page.selectOption('#aim-placement', placement);
        await orient(cdp, 0, beta, 0);
        const shown = await waitForText(page, '#aim-tilt-turn', new RegExp(`^${words}$`));
        const value = await page.locator('#aim-tilt-value').textContent();
        check(`the phone ${placement === 'face' ? 'on the dish\'s face' : 'along the arm'} at ` +
                  `${reads.toFixed(1)}° reads so and says "${words}" (the face to set at ` +
                  `${face.toFixed(1)}°)`,
              shown.found && value === `${reads.toFixed(1)}°`, `${value}; ${shown.text}`);
    }
    const atEnd = await axeProblems(page);
    check('axe finds nothing serious or critical with the gauges running', atEnd.length === 0,
          atEnd.join('\n'));
}

async function refused(context, page, origin) {
    // The motion sensors denied outright, as a person who answered no would have them.
    const cdp = await context.newCDPSession(page);
    for (const name of ['accelerometer', 'gyroscope', 'magnetometer']) {
        await cdp.send('Browser.setPermission', {permission: {name}, setting: 'denied',
                                                 origin: origin.slice(0, -1)});
    }
    await waitForRun(page, 'running');
    await page.locator('#tab-aim').tap();
    await page.locator('#aim-locate').tap();
    const said = await waitForText(page, '#aim-station', /not allowed/);
    check('where the position is refused the view says so, and that a ZIP code, a place or the ' +
          'map give the station and the compass and the tilt gauge work without it',
          said.found && /ZIP code or a place/.test(said.text) && /program's map/.test(said.text) &&
              /compass and the tilt gauge work/.test(said.text),
          said.text);
    await page.locator('#aim-compass-start').tap();
    const sensors = await waitForText(page, '#aim-compass-note', /not allowed/);
    check('where the motion sensors are refused the view says so, and that the figures still say ' +
              'where to aim',
              sensors.found && /compass heading for a hand compass/.test(sensors.text),
          sensors.text);
}

async function main() {
    const options = parseArguments(process.argv.slice(2), ['dishaim', 'page', 'chromium']);
    const aim = aimFigures(options);
    await withPageServer(options.page, async (origin) => {
        const problems = await inBrowser(chromium, options,
                                         {...kPhone, geolocation: kDenver,
                                          permissions: ['geolocation', 'accelerometer', 'gyroscope',
                                                        'magnetometer']},
                                         origin, 'the aiming run went through',
                                         async (context, page) => {
            await page.goto(origin, {timeout: kStepTimeoutMs});
            await play(context, page, options, aim);
        });
        check('nothing was logged as an error, every request was answered and none went elsewhere',
              problems.length === 0, problems.join('\n'));
        const refusedProblems = await inBrowser(chromium, options, kPhone, origin,
                                                'the refused run went through',
                                                async (context, page) => {
            await page.goto(origin, {timeout: kStepTimeoutMs});
            await refused(context, page, origin);
        });
        check('without the position too nothing was logged as an error',
              refusedProblems.length === 0, refusedProblems.join('\n'));
    });
    finish('aim');
}

await main();
