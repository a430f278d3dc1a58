// read_vox_frames.mjs FILE -- reads an animated .vox file (one shape whose
// models are keyframes) with two independent readers and prints what each
// found as one JSON object:
// { "voxReader": { "keyframes": [[frame, model], ...] as the shape lists
//     them, "models": [MODEL, ...], "palette": PALETTE },
//   "three": { "models": [MODEL, ...], "palette": PALETTE } },
// a MODEL being { "size": [x, y, z], "voxels": [[x, y, z, index], ...] sorted }
// in the file's order, and a PALETTE the 255 colours [r, g, b] of indices 1..255.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { VOXLoader } from 'three/examples/jsm/loaders/VOXLoader.js';

const require = createRequire(import.meta.url);
const readVox = require('vox-reader');

const bytes = readFileSync(process.argv[2]);
const buffer = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);

const sortVoxels = (voxels) =>
    voxels.sort((a, b) => a[0] - b[0] || a[1] - b[1] || a[2] - b[2] || a[3] - b[3]);
// vox-reader gives a chunk that comes once as itself, and one that comes
// again as a list.
const list = (value) => (value === undefined ? [] : Array.isArray(value) ? value : [value]);

function fromVoxReader() {
    const vox = readVox(bytes);
    const sizes = list(vox.size);
    const models = list(vox.xyzi).map((xyzi, m) => ({
        size: [sizes[m].x, sizes[m].y, sizes[m].z],
        voxels: sortVoxels(xyzi.values.map((v) => [v.x, v.y, v.z, v.i])),
    }));
    const shapes = list(vox.nshp);
    const keyframes = shapes.length === 1 ? shapes[0].models.map(([model, dict]) => [Number(dict._f), model]) : [];
    const palette = vox.rgba.values.slice(0, 255).map((c) => [c.r, c.g, c.b]);
    return { keyframes, models, palette };
}

function fromThree() {
    const result = new VOXLoader().parse(buffer);
    const models = result.chunks.map((chunk) => {
        const voxels = [];
        for (let i = 0; i < chunk.data.length; i += 4)
            voxels.push([chunk.data[i], chunk.data[i + 1], chunk.data[i + 2], chunk.data[i + 3]]);
        return { size: [chunk.size.x, chunk.size.y, chunk.size.z], voxels: sortVoxels(voxels) };
    });
    const palette = [];
    for (let index = 1; index <= 255; ++index) {
        const value = result.chunks[0].palette[index];  // little-endian RGBA as one word
        palette.push([value & 0xff, (value >>> 8) & 0xff, (value >>> 16) & 0xff]);
    }
    return { models, palette };
}

process.stdout.write(JSON.stringify({ voxReader: fromVoxReader(), three: fromThree() }) + '\n');
