// ase_palette.mjs read FILE | write FILE JSON -- Adobe Swatch Exchange files
// through ase-utils, a reader and writer of the format of its own. `read`
// prints what ase-utils decodes of FILE as one JSON object,
// { "version": "1.0", "colors": [{ "name", "model", "color": [values],
// "type" }, ...] }; `write` encodes such an object, given as JSON, into
// FILE.
import { readFileSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);
const ase = require('ase-utils');

const [command, file, json] = process.argv.slice(2);
if (command === 'read') {
    const decoded = ase.decode(readFileSync(file));
    process.stdout.write(JSON.stringify({ version: decoded.version, colors: decoded.colors }) + '\n');
} else if (command === 'write') {
    writeFileSync(file, ase.encode(JSON.parse(json)));
} else {
    process.stderr.write('usage: ase_palette.mjs read FILE | write FILE JSON\n');
    process.exit(2);
}
