// Writes the page as it is served: web/index.html with what its first frame needs written into it,
// so that frame comes from one response. In place of the line "<!-- the program -->" go the
// program's module and its title picture (base64, each in a data block the first script reads),
// then the first frame's script, the FIRST files joined in their order; in place of the line
// "<!-- the page's scripts -->" goes the script of the page around the program, the PAGE files
// (after "--then") joined likewise, so what stands between the two lines (the rest of the style)
// comes after the first frame and before the page's script. In place
// of 'sha256-of-the-page-scripts' in the security policy go those scripts' hashes, so the policy
// allows them and no other inline script. Each script is stripped of its comments and of the
// white space it does not need by MINIFIER, the module's compiler's own (its acorn-optimizer.js).
//
//   node web/assemble_page.mjs TEMPLATE MODULE TITLE_PICTURE OUT MINIFIER FIRST... --then PAGE...
import {execFileSync} from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

const kProgramLine = '<!-- the program -->';
const kPageScriptsLine = "<!-- the page's scripts -->";
const kHashSource = "'sha256-of-the-page-scripts'";
const kGroupSeparator = '--then';

// The ids the first script reads the data blocks by (web/first_frame.js).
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

// The files joined, as MINIFIER writes them without comments and needless white space.
function minifiedScript(files, minifier) {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'dishaim-page-'));
    try {
        const joined = path.join(folder, 'script.js');
        fs.writeFileSync(joined, files.map((file) => fs.readFileSync(file, 'utf8')).join('\n'));
        return execFileSync(process.execPath, [minifier, joined, 'minifyWhitespace'],
                            {encoding: 'utf8', maxBuffer: 64 * 1024 * 1024}).trimEnd();
    } finally {
        fs.rmSync(folder, {recursive: true, force: true});
    }
}

// `scripts` is a list of groups of files, a script for each group.
export function assemblePage({template, module, titlePicture, minifier, scripts}) {
    const joined = scripts.map((files) => minifiedScript(files, minifier));
    for (const script of joined) {
        // Inside a script element these would end it early or change how the rest of it is read.
        if (/<\/script|<!--/i.test(script)) {
            throw new Error('a page script holds "</script" or "<!--", which would break the page');
        }
    }
    const block = (id, file) => `<script type="application/octet-stream" id="${id}">` +
                                `${fs.readFileSync(file).toString('base64')}</script>`;
    let page = fs.readFileSync(template, 'utf8');
    page = replaceOnce(page, kHashSource, joined.map(scriptHash).join(' '), template);
    const [firstFrame, ...pageScripts] = joined.map((script) => `<script>${script}</script>`);
    const carried = [block(kModuleBlock, module), block(kTitleBlock, titlePicture), firstFrame];
    page = replaceOnce(page, kProgramLine, carried.join('\n'), template);
    page = replaceOnce(page, kPageScriptsLine, pageScripts.join('\n'), template);
    return page;
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
    const [template, module, titlePicture, out, minifier, ...files] = process.argv.slice(2);
    const separator = files.indexOf(kGroupSeparator);
    const scripts = [files.slice(0, separator), files.slice(separator + 1)];
    if (!template || !module || !titlePicture || !out || !minifier || separator < 1 ||
        scripts[1].length === 0) {
        console.error('usage: node web/assemble_page.mjs TEMPLATE MODULE TITLE_PICTURE OUT ' +
                      `MINIFIER FIRST... ${kGroupSeparator} PAGE...`);
        process.exit(2);
    }
    fs.writeFileSync(out, assemblePage({template, module, titlePicture, minifier, scripts}));
}
