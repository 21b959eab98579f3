// The first visit as the network and the layout see it. In headless Chromium, on a phone and on a
// desktop, each in a fresh profile: every request the server gets until the page says it is ready
// offline (each file of the page once and no file twice, nothing from elsewhere: the worker keeps
// from the browser's cache what the page fetched and fetches only the rest), the other pictures
// asked for only once the first frame is shown, the files sent compressed where they compress
// with the same bytes as built, and the layout shift under 0.01. Then the server alone: a file
// asked again with its ETag is a 304 with no body, and one asked for without compression comes
// whole.
//
//   node first_visit_test.mjs --page DIR --chromium BIN
import crypto from 'node:crypto';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

import {chromium} from 'playwright-core';

import {startServer} from '../../web/serve.mjs';
import {keptFiles} from '../../web/write_service_worker.mjs';
import {check, finish, inBrowser, kStepTimeoutMs, parseArguments,
        watchLayoutShift} from './page_checks.mjs';

const kPhone = {viewport: {width: 390, height: 844}, deviceScaleFactor: 3, isMobile: true,
                hasTouch: true};
const kDesktop = {viewport: {width: 1280, height: 720}};
const kMaxLayoutShift = 0.01;

// Runs in the page before its scripts: when the first picture is put on the canvas.
function watchFirstFrame() {
    const put = CanvasRenderingContext2D.prototype.putImageData;
    window.__firstFrameMs = null;
    CanvasRenderingContext2D.prototype.putImageData = function (...args) {
        if (window.__firstFrameMs === null) window.__firstFrameMs = performance.now();
        return put.apply(this, args);
    };
}

async function visit(options, name, contextOptions) {
    const asked = [];
    const server =
        await startServer(options.page, 0, {onRequest: (request) => asked.push(request.url)});
    const origin = `http://127.0.0.1:${server.address().port}/`;
    const sent = new Map();  // path: {encoding, bytes}
    try {
        const problems = await inBrowser(chromium, options, contextOptions, origin,
                                         `the ${name} visit went through`,
                                         async (context, page) => {
            await page.addInitScript(watchLayoutShift);
            await page.addInitScript(watchFirstFrame);
            page.on('response', async (response) => {
                const url = new URL(response.url());
                if (url.origin !== origin.slice(0, -1) || response.status() !== 200) return;
                const body = await response.body().catch(() => null);
                sent.set(url.pathname, {encoding: response.headers()['content-encoding'] ?? '',
                                        bytes: body ? body.length : -1});
            });
            await page.goto(origin, {timeout: kStepTimeoutMs});
            await page.waitForFunction(() => !document.getElementById('offline').hidden, null,
                                       {timeout: kStepTimeoutMs});
            // Whatever the worker still had under way when it said so.
            await page.waitForTimeout(500);
            const timing = await page.evaluate(() => ({
                firstFrameMs: window.__firstFrameMs,
                shift: window.__layoutShift,
                pictures: performance.getEntriesByType('resource')
                              .filter((entry) => entry.name.endsWith('.OVL'))
                              .map((entry) => ({name: new URL(entry.name).pathname,
                                                startMs: entry.startTime})),
            }));

            const counts = new Map();
            for (const url of asked) {
                const file = new URL(url, origin).pathname;
                counts.set(file, (counts.get(file) ?? 0) + 1);
            }
            const twice = [...counts].filter(([, count]) => count > 1)
                                     .map(([file, count]) => `${file} ${count} times`);
            const files =
                ['/', '/sw.js', ...keptFiles(options.page).filter((file) => file !== 'index.html')
                                                                     .map((file) => `/${file}`)];
            const missing = files.filter((file) => !counts.has(file));
            const extra = [...counts.keys()].filter((file) => !files.includes(file));
            check(`${name}: on the first visit every file of the page is asked for once, no file ` +
                  `twice, and nothing else (${asked.length} requests)`,
                  twice.length === 0 && missing.length === 0 && extra.length === 0,
                  `twice: ${twice.join(', ')}; never asked: ${missing.join(' ')}; not of the ` +
                  `page: ${extra.join(' ')}`);

            // The title picture comes inside the page; the other five are fetched after the
            // first frame.
            const early = timing.pictures.filter((p) => p.startMs < timing.firstFrameMs);
            const title = timing.pictures.filter((p) => p.name === '/REDAVOZ.OVL');
            check(`${name}: the title picture comes with the page, the others after the first ` +
                  `frame`,
                  timing.firstFrameMs !== null && timing.pictures.length === 5 &&
                          title.length === 0 && early.length === 0,
                  `first frame at ${timing.firstFrameMs} ms; ${JSON.stringify(timing.pictures)}`);

            check(`${name}: the layout shifts less than ${kMaxLayoutShift} while the page loads`,
                  timing.shift < kMaxLayoutShift, `cumulative layout shift ${timing.shift}`);

            const wrong = [];
            for (const [file, {encoding, bytes}] of sent) {
                const built_ = file === '/' ? 'index.html' : file.slice(1);
                const built = fs.statSync(path.join(options.page, built_)).size;
                const compresses = fs.existsSync(path.join(options.page, `${built_}.br`));
                if (bytes !== built) wrong.push(`${file}: ${bytes} bytes, built ${built}`);
                if (compresses && encoding !== 'br' &&
                    encoding !== 'gzip') wrong.push(`${file}: sent as "${encoding}"`);
            }
            check(`${name}: every file that compresses comes compressed (brotli or gzip), each ` +
                  `the bytes built`,
                  sent.has('/') && wrong.length === 0, wrong.join('\n'));
        });
        check(`${name}: nothing was logged as an error and every request was answered`,
              problems.length === 0, problems.join('\n'));
    } finally {
        server.closeAllConnections();
        await new Promise((resolve) => server.close(resolve));
    }
}

// A plain request to the server: {status, headers, bytes}.
function ask(port, file, headers) {
    return new Promise((resolve, reject) => {
        http.get({host: '127.0.0.1', port, path: file, headers}, (response) => {
            const chunks = [];
            response.on('data', (chunk) => chunks.push(chunk));
            response.on('end', () => resolve({status: response.statusCode,
                                              headers: response.headers,
                                               bytes: Buffer.concat(chunks).length}));
        }).on('error', reject);
    });
}

async function checkServer(options) {
    const server = await startServer(options.page, 0);
    const port = server.address().port;
    try {
        const wasm = fs.statSync(path.join(options.page, 'figures.wasm')).size;
        const brotli = fs.statSync(path.join(options.page, 'figures.wasm.br')).size;
        const first = await ask(port, '/figures.wasm', {'accept-encoding': 'gzip, deflate, br'});
        const again = await ask(port, '/figures.wasm', {'accept-encoding': 'gzip, deflate, br',
                                                        'if-none-match': first.headers.etag});
        const plain = await ask(port, '/figures.wasm', {});
        check('the server sends the brotli copy with its encoding, type, ETag, "no-cache" and ' +
                  'Vary: Accept-Encoding; the same ETag gets a 304 with no body; without ' +
                  'compression the whole file',
              first.status === 200 && first.headers['content-encoding'] === 'br' &&
                      first.bytes === brotli &&
                  first.headers['content-type'] === 'application/wasm' &&
                          first.headers['cache-control'] === 'no-cache' &&
                  first.headers.vary === 'Accept-Encoding' && Boolean(first.headers.etag) &&
                  again.status === 304 && again.bytes === 0 &&
                  plain.status === 200 && !plain.headers['content-encoding'] &&
                          plain.bytes === wasm &&
                  plain.headers.etag !== first.headers.etag,
              JSON.stringify({first, again, plain}));
    } finally {
        server.closeAllConnections();
        await new Promise((resolve) => server.close(resolve));
    }
}

// The page's one inline script runs by its hash in the content security policy.
function checkPolicy(options) {
    const html = fs.readFileSync(path.join(options.page, 'index.html'), 'utf8');
    const policy = html.match(/http-equiv="Content-Security-Policy"\s+content="([^"]*)"/)?.[1]
            ?? '';
    const inline = [...html.matchAll(/<script>([\s\S]*?)<\/script>/g)].map((m) => m[1]);
    const unlisted = inline.filter((script) => !policy.includes(
        `'sha256-${crypto.createHash('sha256').update(script).digest('base64')}'`));
    check('every inline script of the page has its hash in the content security policy, which ' +
              'allows no other', inline.length > 0 && unlisted.length === 0 &&
              !/script-src[^;]*unsafe-inline/.test(policy),
          `unlisted: ${unlisted.join(' | ')}; policy: ${policy}`);
}

async function main() {
    const options = parseArguments(process.argv.slice(2), ['page', 'chromium']);
    checkPolicy(options);
    await visit(options, 'a phone', kPhone);
    await visit(options, 'a desktop', kDesktop);
    await checkServer(options);
    finish('first visit');
}

await main();
