// Serves the built page on 127.0.0.1 for a local look: `node web/serve.mjs [DIR] [PORT]`
// (defaults build-web and 8000; port 0 takes any free one). Only files inside DIR are served.
//
// A file goes out as the smallest copy the browser takes: FILE.br or FILE.gz beside it, made by
// web/compress.mjs at build time, with its Content-Encoding, or the file itself. Every answer
// carries an ETag of what it sends and "no-cache", so the browser keeps the files and asks the
// server each time whether they are still the same (a 304 costs no body); the service worker
// keeps the page for offline use.
import crypto from 'node:crypto';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

import {kEncodings} from './compress.mjs';

const kTypes = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.mjs': 'text/javascript; charset=utf-8',
    '.wasm': 'application/wasm',
    '.data': 'application/octet-stream',
    '.png': 'image/png',
    '.css': 'text/css; charset=utf-8',
    '.md': 'text/plain; charset=utf-8',
    '.txt': 'text/plain; charset=utf-8',
    '.webmanifest': 'application/manifest+json',
};

// The encodings an Accept-Encoding header takes (none refused with q=0).
function acceptedEncodings(header) {
    const accepted = new Set();
    for (const part of (header || '').split(',')) {
        const [name, ...parameters] = part.trim().toLowerCase().split(';');
        const refused = parameters.some((p) => /^\s*q\s*=\s*0(\.0*)?\s*$/.test(p));
        if (name && !refused) accepted.add(name);
    }
    return accepted;
}

// The copy of `file` to send: {path, encoding, size, mtimeMs}, or null when there is no file. The
// files are the page's own, on a local disk: asked for at once, with no wait for a thread.
function representation(file, acceptEncoding) {
    const info = fs.statSync(file, {throwIfNoEntry: false});
    if (!info || !info.isFile()) return null;
    const accepted = acceptedEncodings(acceptEncoding);
    for (const encoding of kEncodings) {
        if (!accepted.has(encoding.name)) continue;
        const copy = fs.statSync(file + encoding.suffix, {throwIfNoEntry: false});
        if (copy && copy.isFile() && copy.mtimeMs >= info.mtimeMs) {
            return {path: file + encoding.suffix, encoding: encoding.name, size: copy.size,
                    mtimeMs: copy.mtimeMs};
        }
    }
    return {path: file, encoding: null, size: info.size, mtimeMs: info.mtimeMs};
}

// Starts serving `root`; resolves to the server once it listens (its port in address().port).
// `onRequest(request)`, if given, sees every request as it comes.
export function startServer(root, port = 0, {onRequest = null} = {}) {
    const top = path.resolve(root);
    const server = http.createServer((request, response) => {
        if (onRequest) onRequest(request);
        let urlPath = '';
        try {
            urlPath = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
        } catch {
            response.writeHead(400).end();
            return;
        }
        const asked = urlPath.endsWith('/') ? urlPath + 'index.html' : urlPath;
        const file = path.resolve(top, '.' + asked);
        const inside = file === top || file.startsWith(top + path.sep);
        if (request.method !== 'GET' && request.method !== 'HEAD') {
            response.writeHead(405).end();
            return;
        }
        const sent = inside ? representation(file, request.headers['accept-encoding']) : null;
        if (!sent) {
            response.writeHead(404, {'Content-Type': 'text/plain'}).end('not found\n');
            return;
        }
        const tag = `"${crypto.createHash('sha256')
                             .update(`${sent.path}\0${sent.size}\0${sent.mtimeMs}`)
                             .digest('hex').slice(0, 20)}"`;
        const headers = {
            'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream',
            'Cache-Control': 'no-cache',
            'ETag': tag,
            'Vary': 'Accept-Encoding',
        };
        if (sent.encoding) headers['Content-Encoding'] = sent.encoding;
        if (request.headers['if-none-match'] === tag) {
            response.writeHead(304, headers).end();
            return;
        }
        headers['Content-Length'] = sent.size;
        response.writeHead(200, headers);
        // The whole file in one write: headers and body leave together, with no wait for an
        // acknowledgement in between.
        if (request.method === 'HEAD') response.end();
        else response.end(fs.readFileSync(sent.path));
    });
    return new Promise((resolve, reject) => {
        server.once('error', reject);
        server.listen(port, '127.0.0.1', () => resolve(server));
    });
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
    const root = process.argv[2] || 'build-web';
    const port = Number(process.argv[3] || 8000);
    const server = await startServer(root, port);
    console.log(`dishaim: serving ${path.resolve(root)} at ` +
                `http://127.0.0.1:${server.address().port}/`);
}
