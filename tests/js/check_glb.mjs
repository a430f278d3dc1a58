// check_glb.mjs FILE.glb -- checks a binary glTF with the Khronos validator
// and loads it with three.js's GLTFLoader; prints one JSON object:
// { "errors", "warnings", "infos", "messages": [...], "meshes", "vertices",
//   "triangles", "min": [x, y, z], "max": [x, y, z], "hasColours" }.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { Box3 } from 'three';
import { GLTFLoader } from 'three/examples/jsm/loaders/GLTFLoader.js';

const require = createRequire(import.meta.url);
const validator = require('gltf-validator');

const bytes = new Uint8Array(readFileSync(process.argv[2]));
const report = await validator.validateBytes(bytes);
const issues = report.issues;

const buffer = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);
const gltf = await new Promise((resolve, reject) => new GLTFLoader().parse(buffer, '', resolve, reject));
let meshes = 0, vertices = 0, triangles = 0, hasColours = true;
gltf.scene.traverse((object) => {
    if (!object.isMesh) return;
    ++meshes;
    const geometry = object.geometry;
    vertices += geometry.attributes.position.count;
    triangles += (geometry.index ? geometry.index.count : geometry.attributes.position.count) / 3;
    hasColours = hasColours && geometry.attributes.color !== undefined;
});
const box = new Box3().setFromObject(gltf.scene);
process.stdout.write(JSON.stringify({
    errors: issues.numErrors, warnings: issues.numWarnings, infos: issues.numInfos,
    messages: issues.messages.map((m) => `${m.code}: ${m.message} (${m.pointer ?? ''})`),
    meshes, vertices, triangles,
    min: meshes ? box.min.toArray() : null, max: meshes ? box.max.toArray() : null, hasColours,
}) + '\n');
