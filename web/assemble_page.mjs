// Writes the page as it is served: web/index.html with what its first frame needs written into it,
// so that frame comes from one response. In place of the line "<!-- the program -->" go the
// program's module and its title picture (base64, each in a data block the page's script reads)
// and the page's one script (the SCRIPT files joined, in their order); in place of
// 'sha256-of-the-page-script' in the security policy goes that script's hash, so the policy allows
// that script and no other inline one.
//
//   node web/assemble_page.mjs TEMPLATE MODULE TITLE_PICTURE OUT SCRIPT...
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

const kProgramLine = '<!-- the program -->';
const kHashSource = "'sha256-of-the-page-script'";

// The ids the page's script reads the data blocks by (web/page.js).
const kModuleBlock = 'program-module';
const kTitleBlock = 'title-picture';

function replaceOnce(text, marker, replacement, file) {
    const at = text.indexOf(marker);
    if (at < 0 || text.indexOf(marker, at + 1) >= 0) {
        throw new Error(`${file}: ${marker} must stand exactly once`);
    }
    return text.slice(0, at) + replacement + text.slice(at + marker.length);
}

// The hash source of an inline script, as a content security policy lists it.
export function scriptHash(script) {
    return `'sha256-${crypto.createHash('sha256').update(script).digest('base64')}'`;
}

export function assemblePage({template, module, titlePicture, scripts}) {
    const script = scripts.map((file) => fs.readFileSync(file, 'utf8')).join('\n');
    // Inside a script element these would end it early or change how the rest of it is read.
    if (/<\/script|<!--/i.test(script)) {
        throw new Error('the page script holds "</script" or "<!--", which would break the page');
    }
    const block = (id, file) => `<script type="application/octet-stream" id="${id}">` +
                                `${fs.readFileSync(file).toString('base64')}</script>`;
    let page = fs.readFileSync(template, 'utf8');
    page = replaceOnce(page, kHashSource, scriptHash(script), template);
    const carried = [block(kModuleBlock, module), block(kTitleBlock, titlePicture),
                     `<script>${script}</script>`];
    page = replaceOnce(page, kProgramLine, carried.join('\n'), template);
    return page;
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
    const [template, module, titlePicture, out, ...scripts] = process.argv.slice(2);
    if (!template || !module || !titlePicture || !out || scripts.length === 0) {
        console.error('usage: node web/assemble_page.mjs TEMPLATE MODULE TITLE_PICTURE OUT ' +
                      'SCRIPT...');
        process.exit(2);
    }
    fs.writeFileSync(out, assemblePage({template, module, titlePicture, scripts}));
}
