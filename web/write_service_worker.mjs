// Writes the page's service worker (web/sw.js) beside a built page with the build's version, a
// hash of the page's files, and the files with the hash of each: the worker keeps exactly these
// files (the page itself, index.html, as "./", where it is visited), and a build whose files
// differ in any byte is a new version.
//
//   node web/write_service_worker.mjs PAGE_DIR FILE...
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

const kTemplate = fileURLToPath(new URL('sw.js', import.meta.url));
const kVersionLine = /^const kVersion = .*;$/m;
const kFilesLine = /^const kPageFiles = .*;$/m;
const kPage = 'index.html';

const sha256 = (bytes) => crypto.createHash('sha256').update(bytes).digest('hex');

// The version of the files `names` in `dir`: their names and bytes, hashed.
export function versionOf(dir, names) {
    const hash = crypto.createHash('sha256');
    for (const name of names) {
        hash.update(`${name}\0`);
        hash.update(fs.readFileSync(path.join(dir, name)));
        hash.update('\0');
    }
    return hash.digest('hex').slice(0, 16);
}

export function writeServiceWorker(dir, names) {
    const template = fs.readFileSync(kTemplate, 'utf8');
    if (!kVersionLine.test(template) || !kFilesLine.test(template)) {
        throw new Error(`${kTemplate}: no kVersion or kPageFiles line to fill in`);
    }
    const version = versionOf(dir, names);
    const files = names.map((name) => [name === kPage ? './' : name,
                                       sha256(fs.readFileSync(path.join(dir, name)))]);
    const worker = template.replace(kVersionLine, `const kVersion = '${version}';`)
                       .replace(kFilesLine, `const kPageFiles = ${JSON.stringify(files)};`);
    fs.writeFileSync(path.join(dir, 'sw.js'), worker);
    return version;
}

// The names of the files a written worker keeps.
export function keptFiles(dir) {
    const line = fs.readFileSync(path.join(dir, 'sw.js'), 'utf8').match(kFilesLine);
    const files = JSON.parse(line[0].replace(/^const kPageFiles = /, '').replace(/;$/, ''));
    return files.map(([url]) => (url === './' ? kPage : url));
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
    const [dir, ...names] = process.argv.slice(2);
    if (!dir || names.length === 0) {
        console.error('usage: node web/write_service_worker.mjs PAGE_DIR FILE...');
        process.exit(2);
    }
    console.log(writeServiceWorker(dir, names));
}
