// Serves the built page on 127.0.0.1 for a local look: `node web/serve.mjs [DIR] [PORT]`
// (defaults build-web and 8000; port 0 takes any free one). Only files inside DIR are served.
import {promises as fs} from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

const kTypes = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.mjs': 'text/javascript; charset=utf-8',
    '.wasm': 'application/wasm',
    '.data': 'application/octet-stream',
    '.png': 'image/png',
    '.css': 'text/css; charset=utf-8',
    '.md': 'text/plain; charset=utf-8',
    '.webmanifest': 'application/manifest+json',
};

// Starts serving `root`; resolves to the server once it listens (its port in address().port).
export function startServer(root, port = 0) {
    const top = path.resolve(root);
    const server = http.createServer(async (request, response) => {
        let urlPath = '';
        try {
            urlPath = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
        } catch {
            response.writeHead(400).end();
            return;
        }
        const file = path.resolve(top, '.' + (urlPath.endsWith('/') ? urlPath + 'index.html' : urlPath));
        const inside = file === top || file.startsWith(top + path.sep);
        const info = inside ? await fs.stat(file).catch(() => null) : null;
        if (request.method !== 'GET' && request.method !== 'HEAD') {
            response.writeHead(405).end();
        } else if (!info || !info.isFile()) {
            response.writeHead(404, {'Content-Type': 'text/plain'}).end('not found\n');
        } else {
            response.writeHead(200, {
                'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream',
                'Content-Length': info.size,
                'Cache-Control': 'no-cache',
            });
            // The whole file in one write: headers and body leave together, with no wait for an
            // acknowledgement in between.
            if (request.method === 'HEAD') response.end();
            else response.end(await fs.readFile(file));
        }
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
    console.log(`dishaim: serving ${path.resolve(root)} at http://127.0.0.1:${server.address().port}/`);
}
