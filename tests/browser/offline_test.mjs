// The page with no network, and a new build. In headless Chromium, on a copy of the built page:
// a first visit, after which the service worker controls the page and its one cache holds every
// file the worker lists and every file the page asked for; then the server is stopped and the
// browser set offline, and a reload starts the page from what was kept and runs a whole
// calculation, each screen against the headless runner's. Then a new build on the server (a
// changed file, the worker stamped anew as web/build.sh does): on the next visit the new worker
// keeps the new files and deletes the old cache, and as nothing has been typed yet the page loads
// the new build at once; with a key typed, the page goes on and says the new version comes with
// the next visit. Nothing may be logged as an error or fail to load.
//
//   node offline_test.mjs --dishaim BIN --page DIR --pictures DIR --chromium BIN
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import {chromium} from 'playwright-core';

import {startServer} from '../../web/serve.mjs';
import {keptFiles, writeServiceWorker} from '../../web/write_service_worker.mjs';
import {check, finish, headlessScreen, kChromiumFlags, kStepTimeoutMs, parseArguments, press,
        sameComplaint, textScreenComplaint, waitForCanvas, waitForRun,
        inBrowser} from './page_checks.mjs';

// The version a written worker carries.
function versionIn(dir) {
    return fs.readFileSync(path.join(dir, 'sw.js'),
                           'utf8').match(/^const kVersion = '([0-9a-f]+)';$/m)?.[1];
}

// A new build of the page in `dir`: index.html changed by a comment, the worker stamped anew.
function newBuild(dir, mark) {
    const index = path.join(dir, 'index.html');
    fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace('</body>',
                                                                   `<!-- ${mark} -->\n</body>`));
    writeServiceWorker(dir, keptFiles(dir));
    return versionIn(dir);
}

async function stopServer(server) {
    server.closeAllConnections();
    await new Promise((resolve) => server.close(resolve));
}

// The names of the caches and the paths kept in each.
async function cachesOf(page) {
    return page.evaluate(async () => {
        const kept = {};
        for (const name of await caches.keys()) {
            const cache = await caches.open(name);
            kept[name] = (await cache.keys()).map((request) => new URL(request.url).pathname);
        }
        return kept;
    });
}

// The caches once the active worker has deleted the older ones: the page gets its new worker as
// soon as that worker is active, a moment before the worker's own clean-up is through.
async function settledCachesOf(page) {
    const deadline = Date.now() + kStepTimeoutMs;
    let kept = await cachesOf(page);
    while (Object.keys(kept).length > 1 && Date.now() < deadline) {
        await page.waitForTimeout(100);
        kept = await cachesOf(page);
    }
    return kept;
}

// Whether `kept` is the one cache of `version`.
function onlyCache(kept, version) {
    const names = Object.keys(kept);
    return names.length === 1 && names[0] === `dishaim-${version}`;
}

// Polls `test` on the page through reloads the page makes itself.
async function waitThroughReloads(page, test, argument) {
    const deadline = Date.now() + kStepTimeoutMs;
    while (Date.now() < deadline) {
        const ok = await page.evaluate(test, argument).catch(() => false);
        if (ok) return true;
        await page.waitForTimeout(100);
    }
    return false;
}

async function play(context, page, options, dir, origin, startAgain) {
    const asked = new Set();
    page.on('request', (request) => asked.add(new URL(request.url()).pathname));
    await page.goto(origin, {timeout: kStepTimeoutMs});
    await waitForRun(page, 'running');
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null,
                               {timeout: kStepTimeoutMs});
    const version = versionIn(dir);
    const kept = await cachesOf(page);
    // The page itself is kept where it is visited.
    const wanted = keptFiles(dir).map((name) => (name === 'index.html' ? '/' : `/${name}`));
    const cache = kept[`dishaim-${version}`] ?? [];
    const missing = [...new Set([...wanted, ...asked])].filter((file) => !cache.includes(file));
    check('after the first visit the worker controls the page and its one cache, named by the ' +
              'build\'s version, holds every file of the page and every file the page asked for',
          Object.keys(kept).length === 1 && cache.length === wanted.length && missing.length === 0,
          `caches ${JSON.stringify(Object.keys(kept))}; version ${version}; missing ` +
          `${missing.join(' ')}`);

    // No network at all: the server is gone and the browser is offline.
    const port = new URL(origin).port;
    await stopServer(startAgain.server);
    await context.setOffline(true);
    await page.reload({timeout: kStepTimeoutMs});
    await waitForRun(page, 'running');
    const title = headlessScreen(options, '');
    const titleComplaint = await waitForCanvas(page, (rgb) => sameComplaint(rgb, title.rgb));
    const online = await page.evaluate(() => navigator.onLine);
    check('offline, a reload starts the page from what was kept', !titleComplaint && !online,
          `${titleComplaint}; navigator.onLine ${online}`);
    await page.focus('#screen');
    await press(page, ['a', 'b', 'c', 'ArrowLeft', '2', 'Enter', '9', '9', 'Enter', 'W', 'Enter']);
    const keys = 'abc<left>2<enter>99<enter>W<enter>';
    const results = headlessScreen(options, keys);
    const resultsComplaint = await waitForCanvas(page, (rgb) => sameComplaint(rgb, results.rgb));
    check('offline, a whole calculation gives the results screen of the headless run',
          !resultsComplaint, resultsComplaint);
    await press(page, ['n', 'x']);
    await waitForRun(page, 'ended');
    const ended = headlessScreen(options, `${keys}nx`);
    const endComplaint = await waitForCanvas(page, (rgb) => textScreenComplaint(rgb, ended.rgb));
    const words = await page.evaluate(() => document.getElementById('status').textContent);
    check('offline, the run ends as it does online', !endComplaint &&
          words === 'The program has ended.', `${endComplaint}; "${words}"`);

    // A new build while the page was away; the server back on the same origin.
    startAgain.server = await startServer(dir, Number(port));
    await context.setOffline(false);
    const second = newBuild(dir, 'the second build');
    await page.reload({timeout: kStepTimeoutMs});
    const loaded =
        await waitThroughReloads(page, () => document.body.innerHTML.includes('the second build'));
    await waitForRun(page, 'running');
    const afterSecond = await settledCachesOf(page);
    check('the next visit after a new build keeps the new files, deletes the old cache and, with ' +
              'nothing typed yet, starts the new build',
          loaded && second !== version && onlyCache(afterSecond, second),
          `new build loaded: ${loaded}; versions ${version} then ${second}; ` +
              `caches ${JSON.stringify(Object.keys(afterSecond))}`);

    // With a key typed the run is not taken away: the page says the new build comes next time.
    await page.evaluate(() => { window.sameDocument = true; });
    await page.focus('#screen');
    await press(page, ['a']);
    const third = newBuild(dir, 'the third build');
    await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
    const noticed = await waitThroughReloads(page, () => !document.getElementById('notice').hidden);
    const stayed = await page.evaluate(() => ({same: window.sameDocument === true,
                                                run: document.body.dataset.run}));
    const afterThird = await settledCachesOf(page);
    check('a new build found while a run is under way is kept, and the page only says it starts ' +
              'with the next visit',
          noticed && stayed.same && stayed.run === 'running' && onlyCache(afterThird, third),
          `notice shown: ${noticed}; ${JSON.stringify(stayed)}; ` +
              `caches ${JSON.stringify(Object.keys(afterThird))}`);
}

async function main() {
    const options = parseArguments(process.argv.slice(2),
                                   ['dishaim', 'page', 'pictures', 'chromium']);
    // A copy of the page's own files, which the test builds anew.
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'dishaim-offline-page-'));
    for (const name of ['sw.js', ...keptFiles(options.page)]) {
        fs.copyFileSync(path.join(options.page, name), path.join(dir, name));
    }
    const running = {server: await startServer(dir, 0)};
    const origin = `http://127.0.0.1:${running.server.address().port}/`;
    let problems = [];
    try {
        problems = await inBrowser(chromium, options, {viewport: {width: 1400, height: 1100}},
                                   origin,
                        'the offline run went through',
                        (context, page) => play(context, page, options, dir, origin, running));
    } finally {
        await stopServer(running.server).catch(() => {});
        fs.rmSync(dir, {recursive: true, force: true});
    }
    check('nothing was logged as an error, every request was answered and none went elsewhere',
          problems.length === 0, problems.join('\n'));
    finish('offline');
}

await main();
