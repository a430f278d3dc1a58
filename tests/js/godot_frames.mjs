// godot_frames.mjs TRES JSON [FOLDER [RECIPE]] -- a Godot 4 SpriteFrames
// resource read by an independent parser of Godot 4's text format
// (@fernforestgames/godot-resource-parser, pinned in package.json) and held
// to the sheet's JSON: its one texture (FOLDER, default res://, and the
// sheet's image), an AtlasTexture a frame over it with the frame's region and
// a margin that makes it its whole source frame, one looping animation a
// frame tag showing the tag's frames in order, each frame's duration
// relative to the animation's speed. With RECIPE, a file of GDScript: the
// README's AnimatedSprite2D recipe, whose resource, filter, offset and
// animation must be those of the files. Prints { "frames", "animations",
// "offset": [x, y] } and exits 0, or prints each fault as "FAIL ..." and
// exits 1.
import { readFileSync } from 'node:fs';
import { basename } from 'node:path';

import { parseResource } from '@fernforestgames/godot-resource-parser';

const [tresPath, jsonPath, folderArgument, recipePath] = process.argv.slice(2);
if (!jsonPath) {
    console.error('usage: node godot_frames.mjs TRES JSON [FOLDER [RECIPE]]');
    process.exit(2);
}
const folder = folderArgument || 'res://';
const sheet = JSON.parse(readFileSync(jsonPath, 'utf8'));
const faults = [];
const fail = (message) => faults.push(message);
const same = (a, b) => JSON.stringify(a) === JSON.stringify(b);

let resource;
try {
    resource = parseResource(readFileSync(tresPath, 'utf8'));
} catch (error) {
    console.log(`FAIL the parser refuses ${tresPath}: ${error.message}`);
    process.exit(1);
}

const { header, extResources, subResources } = resource;
if (header.resourceType !== 'SpriteFrames' || header.format !== 3)
    fail(`the header is ${JSON.stringify(header)}, not a SpriteFrames of format 3`);
if (header.loadSteps !== extResources.length + subResources.length + 1)
    fail(`load_steps is ${header.loadSteps} for ${extResources.length + subResources.length} resources`);

// The one texture: the sheet's image in the project folder.
const image = (folder.endsWith('/') ? folder : folder + '/') + sheet.meta.image;
if (extResources.length !== 1 || extResources[0].type !== 'Texture2D' || extResources[0].path !== image)
    fail(`the textures are ${JSON.stringify(extResources)}, not the one Texture2D ${image}`);
const textureId = extResources[0]?.id;

// Every frame an AtlasTexture: its region the frame, and the margin its
// source frame around it, so every frame draws as its whole source frame.
const atlases = new Map();
for (const sub of subResources) {
    if (sub.type !== 'AtlasTexture') fail(`sub-resource ${sub.id} is a ${sub.type}`);
    const p = sub.properties;
    if (!same(p.atlas, { type: 'ExtResource', id: textureId })) fail(`${sub.id}'s atlas is ${JSON.stringify(p.atlas)}`);
    if (p.filter_clip !== true) fail(`${sub.id} does not clip its filter to the region`);
    if (p.region?.type !== 'Rect2' || p.margin?.type !== 'Rect2') fail(`${sub.id}'s region or margin is no Rect2`);
    atlases.set(sub.id, p);
}
const sourcePivots = new Set();
const frameOfAtlas = new Map();
for (const [id, p] of atlases) {
    const k = sheet.frames.findIndex((f) => same(f.frame, { x: p.region.x, y: p.region.y, w: p.region.width, h: p.region.height }));
    if (k < 0) {
        fail(`${id}'s region ${JSON.stringify(p.region)} is no frame of the sheet`);
        continue;
    }
    frameOfAtlas.set(id, k);
    const f = sheet.frames[k];
    const margin = { x: f.spriteSourceSize.x, y: f.spriteSourceSize.y, w: f.sourceSize.w - f.frame.w, h: f.sourceSize.h - f.frame.h };
    if (!same(margin, { x: p.margin.x, y: p.margin.y, w: p.margin.width, h: p.margin.height }))
        fail(`frame ${k}'s margin is ${JSON.stringify(p.margin)}, not its source frame's ${JSON.stringify(margin)}`);
    sourcePivots.add(`${f.spriteSourceSize.x + f.pivotPixel.x},${f.spriteSourceSize.y + f.pivotPixel.y}`);
}
if (new Set(frameOfAtlas.values()).size !== sheet.frames.length)
    fail(`${frameOfAtlas.size} AtlasTextures for the sheet's ${sheet.frames.length} frames`);
if (sourcePivots.size !== 1) fail(`the frames' pivots lie apart in their textures: ${[...sourcePivots].join(' ')}`);
const [pivotX, pivotY] = [...sourcePivots][0]?.split(',').map(Number) ?? [0, 0];

// One looping animation a tag, in the tags' order, each frame of the tag in
// turn, shown for its duration.
const animations = resource.resource?.properties?.animations ?? [];
const tags = sheet.meta.frameTags;
if (!same(animations.map((a) => a.name), tags.map((t) => t.name)))
    fail(`the animations are ${animations.map((a) => a.name).join(' ')}, not the tags ${tags.map((t) => t.name).join(' ')}`);
for (const [i, animation] of animations.entries()) {
    const tag = tags[i];
    if (!tag) break;
    if (animation.loop !== true) fail(`${animation.name} does not loop`);
    const frames = sheet.frames.slice(tag.from, tag.to + 1);
    const shortest = Math.min(...frames.map((f) => f.duration));
    if (animation.speed !== 1000 / shortest) fail(`${animation.name} plays at ${animation.speed} frames a second, not ${1000 / shortest}`);
    if (animation.frames.length !== frames.length) fail(`${animation.name} has ${animation.frames.length} frames, not ${frames.length}`);
    animation.frames.forEach((entry, k) => {
        if (entry.texture?.type !== 'SubResource' || frameOfAtlas.get(entry.texture.id) !== tag.from + k)
            fail(`${animation.name}'s frame ${k} shows ${JSON.stringify(entry.texture)}, not frame ${tag.from + k}`);
        if (entry.duration * shortest !== frames[k]?.duration)
            fail(`${animation.name}'s frame ${k} lasts ${entry.duration} / ${animation.speed} s, not ${frames[k]?.duration} ms`);
    });
}

// The README's recipe: this resource, nearest filtering, the offset that
// puts the pivot on the node, and one of its animations.
if (recipePath) {
    const recipe = readFileSync(recipePath, 'utf8');
    const loaded = /\.sprite_frames = load\("res:\/\/([^"]+)"\)/.exec(recipe);
    if (!/AnimatedSprite2D\.new\(\)/.test(recipe)) fail('the recipe makes no AnimatedSprite2D');
    if (!loaded || loaded[1] !== basename(tresPath)) fail(`the recipe loads ${loaded?.[1]}, not ${basename(tresPath)}`);
    if (!/\.texture_filter = CanvasItem\.TEXTURE_FILTER_NEAREST/.test(recipe)) fail('the recipe does not filter to the nearest pixel');
    if (!/\.centered = false/.test(recipe)) fail('the recipe does not turn centered off');
    const offset = /\.offset = Vector2\((-?\d+), (-?\d+)\)/.exec(recipe);
    if (!offset || Number(offset[1]) !== -pivotX || Number(offset[2]) !== -pivotY)
        fail(`the recipe's offset is ${offset?.slice(1).join(', ')}, not the pivot's ${-pivotX}, ${-pivotY}`);
    const played = /\.play\("([^"]+)"\)/.exec(recipe);
    if (!played || !animations.some((a) => a.name === played[1])) fail(`the recipe plays ${played?.[1]}, which is no animation`);
}

if (faults.length) {
    for (const fault of faults) console.log('FAIL ' + fault);
    process.exit(1);
}
console.log(JSON.stringify({ frames: atlases.size, animations: animations.length, offset: [-pivotX, -pivotY] }));
