// Compresses files of the built page ahead of serving: FILE.br (brotli) and FILE.gz (gzip -9)
// beside each FILE, each kept only where it is smaller than the file itself. Brotli works at its
// best for the page's own files; for the station tables, of megabytes, at quality 9, which takes
// a second or two where its best would take twenty for some 12% fewer bytes. A copy newer than
// its file is kept as it is. The same bytes give the same files: no name or time goes into them.
// Prints each file's sizes as "name bytes gzip brotli" (the file's own size where there is no
// smaller copy).
//
//   node web/compress.mjs PAGE_DIR FILE...
import fs from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import zlib from 'node:zlib';

const kLargeFileBytes = 1 << 20;
const kLargeFileQuality = 9;

export const kEncodings = [
    {name: 'br', suffix: '.br',
     compress: (bytes) => zlib.brotliCompressSync(bytes, {params: {
         [zlib.constants.BROTLI_PARAM_QUALITY]: bytes.length > kLargeFileBytes
             ? kLargeFileQuality : zlib.constants.BROTLI_MAX_QUALITY,
         [zlib.constants.BROTLI_PARAM_LGWIN]: zlib.constants.BROTLI_MAX_WINDOW_BITS,
         [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length}})},
    {name: 'gzip', suffix: '.gz', compress: (bytes) => zlib.gzipSync(bytes, {level: 9})},
];

// Writes the smaller copies of `dir/name`; gives its sizes, the file's own where none is smaller.
export function compressFile(dir, name) {
    const file = path.join(dir, name);
    const bytes = fs.readFileSync(file);
    const madeMs = fs.statSync(file).mtimeMs;
    const sizes = {bytes: bytes.length};
    for (const encoding of kEncodings) {
        const copy = file + encoding.suffix;
        const kept = fs.statSync(copy, {throwIfNoEntry: false});
        if (kept && kept.mtimeMs >= madeMs) {
            sizes[encoding.name] = kept.size;
            continue;
        }
        const packed = encoding.compress(bytes);
        if (packed.length < bytes.length) {
            fs.writeFileSync(copy, packed);
            sizes[encoding.name] = packed.length;
        } else {
            fs.rmSync(copy, {force: true});
            sizes[encoding.name] = bytes.length;
        }
    }
    return sizes;
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
    const [dir, ...names] = process.argv.slice(2);
    if (!dir || names.length === 0) {
        console.error('usage: node web/compress.mjs PAGE_DIR FILE...');
        process.exit(2);
    }
    for (const name of names) {
        const sizes = compressFile(dir, name);
        console.log(`${name} ${sizes.bytes} ${sizes.gzip} ${sizes.br}`);
    }
}
