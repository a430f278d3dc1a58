// read_vox.mjs FILE -- reads a .vox file with two independent readers, three.js's
// VOXLoader and vox-reader, and prints what each found as one JSON object:
// { "three": MODEL, "voxReader": MODEL }, a MODEL being
// { "size": [x, y, z], "voxels": [[x, y, z, index], ...] sorted,
//   "palette": [[r, g, b], ...] the 255 colours of indices 1..255 }.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { VOXLoader } from 'three/examples/jsm/loaders/VOXLoader.js';

const require = createRequire(import.meta.url);
const readVox = require('vox-reader');

const bytes = readFileSync(process.argv[2]);
const buffer = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);

const sortVoxels = (voxels) =>
    voxels.sort((a, b) => a[0] - b[0] || a[1] - b[1] || a[2] - b[2] || a[3] - b[3]);

function fromThree() {
    const result = new VOXLoader().parse(buffer);
    const chunk = result.chunks[0];
    const voxels = [];
    for (let i = 0; i < chunk.data.length; i += 4)
        voxels.push([chunk.data[i], chunk.data[i + 1], chunk.data[i + 2], chunk.data[i + 3]]);
    const palette = [];
    for (let index = 1; index <= 255; ++index) {
        const value = chunk.palette[index];  // little-endian RGBA as one word
        palette.push([value & 0xff, (value >>> 8) & 0xff, (value >>> 16) & 0xff]);
    }
    return { size: [chunk.size.x, chunk.size.y, chunk.size.z], voxels: sortVoxels(voxels), palette, models: result.chunks.length };
}

function fromVoxReader() {
    const vox = readVox(bytes);
    const voxels = vox.xyzi.values.map((v) => [v.x, v.y, v.z, v.i]);
    const palette = vox.rgba.values.slice(0, 255).map((c) => [c.r, c.g, c.b]);
    return { size: [vox.size.x, vox.size.y, vox.size.z], voxels: sortVoxels(voxels), palette };
}

process.stdout.write(JSON.stringify({ three: fromThree(), voxReader: fromVoxReader() }) + '\n');
