// write_vox.mjs MODEL.json OUT.vox -- writes a .vox file with another writer,
// vox-saver, from { "size": [x, y, z], "voxels": [[x, y, z, index], ...],
// "palette": [[r, g, b], ...] (indices 1..255, fewer allowed) }.
import { readFileSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);
const writeVox = require('vox-saver');

const model = JSON.parse(readFileSync(process.argv[2], 'utf8'));
const palette = [];
for (let k = 0; k < 256; ++k) {
    const c = model.palette[k] ?? [0, 0, 0];
    palette.push({ r: c[0], g: c[1], b: c[2], a: 255 });
}
const vox = {
    size: { x: model.size[0], y: model.size[1], z: model.size[2] },
    xyzi: { numVoxels: model.voxels.length, values: model.voxels.map(([x, y, z, i]) => ({ x, y, z, i })) },
    rgba: { values: palette },
};
writeFileSync(process.argv[3], Buffer.from(writeVox(vox)));
