// atlas_packing.mjs QDRTOOL SAMPLES [SEED] -- qdrtool atlas's pages beside
// free-tex-packer-core's (npm, pinned in tests/js) given the same trimmed
// frames: the four samples and ten random objects in 16 directions, each an
// atlas of its own and all fourteen in one, with no padding and with a
// padding of 2 (free-tex-packer-core's 1 on each side, the same 2 between
// frames). Each frame stored on qdrtool's pages is cut out of them and given
// to free-tex-packer-core as a PNG of its own, untrimmed and unturned, in a
// page of the same largest size, 2048 x 2048; its pages' areas are summed
// for each of its MaxRectsBin methods and for its MaxRectsPacker (the
// maxrects-packer library). Prints a table and the ratios.
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { crc32, deflateSync, inflateSync } from 'node:zlib';

const require = createRequire(new URL('../../tests/js/package.json', import.meta.url));
const { packAsync } = require('free-tex-packer-core');

const [qdrtool, samples, seedText] = process.argv.slice(2);
if (!samples) {
    console.error('usage: node atlas_packing.mjs QDRTOOL SAMPLES [SEED]');
    process.exit(2);
}

// A PNG's RGBA pixels (8-bit RGBA, non-interlaced, any row filter).
function readPng(bytes) {
    let width = 0, height = 0;
    const data = [];
    for (let at = 8; at < bytes.length;) {
        const length = bytes.readUInt32BE(at), type = bytes.toString('latin1', at + 4, at + 8);
        const body = bytes.subarray(at + 8, at + 8 + length);
        if (type === 'IHDR') {
            width = body.readUInt32BE(0);
            height = body.readUInt32BE(4);
            if (body[8] !== 8 || body[9] !== 6 || body[12] !== 0) throw new Error('not an 8-bit RGBA PNG');
        } else if (type === 'IDAT') data.push(body);
        at += 12 + length;
    }
    const raw = inflateSync(Buffer.concat(data));
    const pixels = Buffer.alloc(width * height * 4), stride = width * 4;
    for (let y = 0; y < height; ++y) {
        const filter = raw[y * (stride + 1)];
        for (let i = 0; i < stride; ++i) {
            const x = raw[y * (stride + 1) + 1 + i];
            const a = i >= 4 ? pixels[y * stride + i - 4] : 0, b = y > 0 ? pixels[(y - 1) * stride + i] : 0;
            const c = i >= 4 && y > 0 ? pixels[(y - 1) * stride + i - 4] : 0;
            const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
            const predictor = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
            pixels[y * stride + i] = (x + predictor) & 255;
        }
    }
    return { width, height, pixels };
}

function chunk(type, body) {
    const head = Buffer.alloc(8);
    head.writeUInt32BE(body.length, 0);
    head.write(type, 4, 'latin1');
    const crc = Buffer.alloc(4);
    crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), body])) >>> 0, 0);
    return Buffer.concat([head, body, crc]);
}

// The w x h part at (x, y) of a page as a PNG of its own.
function cutPng(page, x, y, w, h) {
    const rows = Buffer.alloc(h * (4 * w + 1));
    for (let r = 0; r < h; ++r) page.pixels.copy(rows, r * (4 * w + 1) + 1, 4 * ((y + r) * page.width + x), 4 * ((y + r) * page.width + x + w));
    const header = Buffer.alloc(13);
    header.writeUInt32BE(w, 0);
    header.writeUInt32BE(h, 4);
    header.set([8, 6, 0, 0, 0], 8);
    return Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', header), chunk('IDAT', deflateSync(rows)), chunk('IEND', Buffer.alloc(0))]);
}

// A random object of a random base: a few boxes of random colours on the
// ground and stacked, as .3MP bytes.
function randomObject(random) {
    const baseX = 8 + Math.floor(random() * 25), baseY = 8 + Math.floor(random() * 25);
    const cells = new Uint8Array((baseX + 1) * (baseY + 1) * 28);
    const boxes = 2 + Math.floor(random() * 6);
    for (let b = 0; b < boxes; ++b) {
        const w = 1 + Math.floor(random() * baseX), d = 1 + Math.floor(random() * baseY), h = 1 + Math.floor(random() * 20);
        const x0 = Math.floor(random() * (baseX - w + 1)), y0 = Math.floor(random() * (baseY - d + 1));
        const z0 = Math.floor(random() * (28 - h + 1) * (b % 2));
        const colour = 1 + Math.floor(random() * 25);
        for (let x = x0; x < x0 + w; ++x)
            for (let y = y0; y < y0 + d; ++y)
                for (let height = z0; height < z0 + h; ++height) cells[(x * (baseY + 1) + y) * 28 + 27 - height] = colour;
    }
    const colours = new Uint8Array(75).map(() => Math.floor(random() * 64));
    return Buffer.concat([Buffer.from([baseX, baseY]), cells, colours]);
}

// A seeded generator (mulberry32), so that a run can be repeated.
function generator(seed) {
    let state = seed >>> 0;
    return () => {
        state = (state + 0x6d2b79f5) >>> 0;
        let t = state;
        t = Math.imul(t ^ (t >>> 15), t | 1);
        t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
        return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
    };
}

const seed = Number(seedText ?? 2027);
const random = generator(seed);
const work = mkdtempSync(join(tmpdir(), 'quaderna-atlas-bench-'));
const objects = [];
for (const name of ['HOUSE', 'TREE', 'CAR', 'FIGURE']) {
    copyFileSync(join(samples, `${name}.3MP`), join(work, `${name}.3MP`));
    objects.push(`${name}.3MP`);
}
for (let k = 1; k <= 10; ++k) {
    const name = `R${String(k).padStart(2, '0')}.3MP`;
    writeFileSync(join(work, name), randomObject(random));
    objects.push(name);
}

const area = (pages) => pages.reduce((sum, page) => sum + page.w * page.h, 0);

// qdrtool's atlas of the inputs: its pages, and its stored frames cut out.
function ours(inputs, padding) {
    execFileSync(qdrtool, ['atlas', ...inputs, '--directions', '16', '--padding', String(padding), '-o', 'a.png', '--quiet'], { cwd: work });
    const pages = [];
    const images = [];
    const seen = new Set();
    for (let p = 0; ; ++p) {
        const stem = p === 0 ? 'a' : `a-${p}`;
        let json;
        try {
            json = JSON.parse(readFileSync(join(work, `${stem}.json`), 'utf8'));
        } catch {
            break;
        }
        const png = readPng(readFileSync(join(work, `${stem}.png`)));
        pages.push(json.meta.size);
        for (const [name, frame] of Object.entries(json.frames)) {
            const { x, y, w, h } = frame.frame;
            const key = `${p}:${x},${y}`;
            if (seen.has(key)) continue;  // stored once, given once
            seen.add(key);
            images.push({ path: `${name}.png`, contents: cutPng(png, x, y, w, h) });
        }
        if (!json.meta.related_multi_packs) break;
    }
    rmSync(join(work, 'a.png'), { force: true });
    return { pages, images };
}

// free-tex-packer-core's pages of the same frames, one packer and method.
async function theirs(images, padding, packer, packerMethod) {
    const files = await packAsync(images, {
        textureName: 'f',
        width: 2048,
        height: 2048,
        padding,
        allowRotation: false,
        allowTrim: false,
        detectIdentical: false,
        removeFileExtension: true,
        exporter: 'JsonHash',
        packer,
        packerMethod,
    });
    return files.filter((file) => file.name.endsWith('.json')).map((file) => JSON.parse(file.buffer.toString()).meta.size);
}

const METHODS = [
    ['MaxRectsBin', 'BestShortSideFit'],
    ['MaxRectsBin', 'BestLongSideFit'],
    ['MaxRectsBin', 'BestAreaFit'],
    ['MaxRectsBin', 'BottomLeftRule'],
    ['MaxRectsBin', 'ContactPointRule'],
    ['MaxRectsPacker', 'Smart'],
    ['MaxRectsPacker', 'SmartArea'],
];

console.log(`seed ${seed}; areas in pixels, pages in brackets; ratio = qdrtool / the best MaxRectsBin method, and / its default (BestShortSideFit)`);
const header = ['set', 'padding', 'frames', 'qdrtool', ...METHODS.map(([packer, method]) => `${packer === 'MaxRectsBin' ? '' : 'mrp:'}${method}`), 'ratio best', 'ratio default'];
console.log(header.join('\t'));
const totals = {};
for (const padding of [0, 2]) {
    const sets = [...objects.map((object) => [object.replace('.3MP', ''), [object]]), ['all 14', objects]];
    for (const [label, inputs] of sets) {
        const mine = ours(inputs, padding);
        const row = [label, padding, mine.images.length, `${area(mine.pages)} [${mine.pages.length}]`];
        const areas = [];
        for (const [packer, method] of METHODS) {
            const pages = await theirs(mine.images, padding / 2, packer, method);
            areas.push(area(pages));
            row.push(`${area(pages)} [${pages.length}]`);
        }
        const bestBin = Math.min(...areas.slice(0, 5));
        row.push((area(mine.pages) / bestBin).toFixed(3), (area(mine.pages) / areas[0]).toFixed(3));
        console.log(row.join('\t'));
        if (label !== 'all 14') {
            const total = (totals[padding] ??= { mine: 0, best: 0, default: 0 });
            total.mine += area(mine.pages);
            total.best += bestBin;
            total.default += areas[0];
        }
    }
}
for (const [padding, total] of Object.entries(totals))
    console.log(`the 14 atlases, padding ${padding}: qdrtool ${total.mine}, the best MaxRectsBin method of each ${total.best} (ratio ${(total.mine / total.best).toFixed(3)}), BestShortSideFit ${total.default} (ratio ${(total.mine / total.default).toFixed(3)})`);
rmSync(work, { recursive: true, force: true });
