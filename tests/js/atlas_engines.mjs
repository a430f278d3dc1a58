// atlas_engines.mjs README QDRTOOL SAMPLES -- the README's atlas recipes in
// the engines they are written for, in headless Chromium with each engine's
// canvas and WebGL renderer. The atlases are made by the recipes' own
// qdrtool lines (several pages each), and the uniform sheets of the same
// inputs and look by qdrtool sheet, uncropped. Then:
// - PixiJS 8 runs its recipe as written, which loads every page through the
//   first page's JSON; every frame of every page is drawn by its name with
//   its anchor on a point and compared, pixel for pixel, with the same frame
//   of the uniform sheet placed with its pivot there; every tag of the
//   `animations` map names textures, and the recipe's walk plays each frame
//   for its duration;
// - Phaser 3.90 and Phaser 4 run theirs, which loads the multi-atlas; every
//   frame is drawn by its name and compared the same way, every tag made an
//   animation by generateFrameNames holds the tag's frames, and the recipe's
//   animation draws each frame in turn; Phaser 3.90 also loads each page of
//   the JSON hash with load.atlas and draws its frames;
// - Phaser 3.90 lights a frame with the README's light recipe through the
//   Light2D pipeline and the pages' normal maps: a light far away leaves it
//   dark, and the faces turned towards a light from the left or the right
//   (by the normal map) are the brighter ones under it.
// Time is stepped by hand, so nothing here depends on the machine's speed.
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';

import { browserInstalled, launchBrowser, serveSite } from './browser_page.mjs';
import { blocksAfter, fencedBlocksAfter } from './readme_blocks.mjs';

const require = createRequire(import.meta.url);
const [readmePath, qdrtool, samples] = process.argv.slice(2);
if (!samples) {
    console.error('usage: node atlas_engines.mjs README QDRTOOL SAMPLES');
    process.exit(2);
}
if (!browserInstalled('chromium')) {
    console.log('no Chromium: skipped');
    process.exit(77);
}

let failures = 0;
function fail(message) {
    console.log('FAIL ' + message);
    ++failures;
}

const WIDTH = 400, HEIGHT = 300;
const BACKGROUND = [255, 0, 255];
// Where every frame is drawn, its pivot on this point.
const AT = { x: 200, y: 150 };
const STEP_MS = 10;

// The recipes: the qdrtool lines, the PixiJS code, the Phaser code, the
// Phaser light.
const readme = readFileSync(readmePath, 'utf8').split('\n');
const recipeBlocks = fencedBlocksAfter(readme, 'the atlas recipes:');
const atlasLines = (recipeBlocks.find((block) => block.language === '')?.text ?? '').split('\n').filter((line) => line.trim());
const [pixiRecipe, phaserRecipe] = recipeBlocks.filter((block) => block.language === 'js').map((block) => block.text);
const lightRecipe = blocksAfter(readme, 'the atlas light recipe:', 'js')[0];
if (atlasLines.length !== 2 || !atlasLines.every((line) => line.startsWith('qdrtool atlas ')))
    throw new Error('the atlas recipes have not two qdrtool atlas lines');
if (!pixiRecipe || !phaserRecipe || !lightRecipe) throw new Error('the atlas recipes lack their code');

// The site: the samples in DATA, the hero's frames (a walk of the 10 x 8
// figure, an idle of the tree and its quarter turn), the atlases.
const FRAMES = {
    'hero/walk/WALK_1.3MP': ['FIGURE.3MP'],
    'hero/walk/WALK_2.3MP': ['FIGURE.3MP', '--shift', '0,0,1'],
    'hero/walk/WALK_3.3MP': ['FIGURE.3MP', '--shift', '1,0,0'],
    'hero/walk/WALK_4.3MP': ['FIGURE.3MP', '--shift', '1,0,1'],
    'hero/idle/IDLE_1.3MP': ['TREE.3MP'],
    'hero/idle/IDLE_2.3MP': ['TREE.3MP', '--rotate', '90'],
};
const site = mkdtempSync(join(tmpdir(), 'quaderna-atlas-'));
mkdirSync(join(site, 'DATA'));
for (const name of readdirSync(samples)) if (name.endsWith('.3MP')) copyFileSync(join(samples, name), join(site, 'DATA', name));
for (const [frame, [sample, ...transforms]] of Object.entries(FRAMES)) {
    mkdirSync(join(site, dirname(frame)), { recursive: true });
    if (transforms.length) execFileSync(qdrtool, ['transform', join(samples, sample), '-o', frame, '--quiet', ...transforms], { cwd: site });
    else copyFileSync(join(samples, sample), join(site, frame));
}
const lineWords = atlasLines.map((line) => line.trim().split(/\s+/).slice(1));
for (const words of lineWords) execFileSync(qdrtool, words, { cwd: site });
const hashWords = lineWords.find((words) => !words.includes('--json-format'));
const multiWords = lineWords.find((words) => words.includes('--json-format'));
if (!hashWords || !multiWords || multiWords[multiWords.indexOf('--json-format') + 1] !== 'phaser-multi')
    throw new Error('the atlas recipes are not one JSON hash and one multi-atlas');
const outputOf = (words) => words[words.indexOf('-o') + 1];
const stemOf = (png) => png.replace(/\.png$/, '');

// The uniform sheets of the same inputs and look: one an object, one of the
// animations, with the options the atlas shares with sheet.
const SHARED = new Set(['--directions', '--start', '--scale', '--style', '--voxel', '--frame-ms']);
const ATLAS_ONLY = new Set(['--max-size', '--extrude', '--padding', '--json-format', '--json', '-o']);
const ATLAS_FLAGS = new Set(['--pot', '--normals', '--depth']);
const shared = [], inputs = [], animations = [];
for (let k = 1; k < hashWords.length; ++k) {
    const word = hashWords[k];
    if (SHARED.has(word)) shared.push(word, hashWords[++k]);
    else if (word === '--outline') shared.push(word);
    else if (word === '--animation') animations.push(word, hashWords[++k]);
    else if (ATLAS_ONLY.has(word)) ++k;
    else if (!ATLAS_FLAGS.has(word)) inputs.push(word);
}
const sheetFiles = {};  // a frame's source: stem (or '' for the animations) -> sheet PNG
for (const input of inputs) {
    const stem = input.replace(/^.*\//, '').replace(/\.3MP$/i, '');
    sheetFiles[stem] = `uniform_${stem}.png`;
    execFileSync(qdrtool, ['sheet', input, '-o', sheetFiles[stem], '--quiet', ...shared], { cwd: site });
}
sheetFiles[''] = 'uniform_animations.png';
execFileSync(qdrtool, ['sheet', ...animations, '-o', sheetFiles[''], '--quiet', ...shared], { cwd: site });
const sheetJson = Object.fromEntries(
    Object.entries(sheetFiles).map(([stem, png]) => [stem, JSON.parse(readFileSync(join(site, png.replace(/\.png$/, '.json')), 'utf8'))]),
);

// The atlas's frame by name -> the uniform sheet's PNG and frame entry:
// STEM/D is frame D of the object's sheet; ATLAS/NAME_D/F the frame of the
// animations' sheet of that animation, direction and frame.
function uniformFrame(name) {
    const parts = name.split('/');
    if (parts.length === 2) return { png: sheetFiles[parts[0]], entry: sheetJson[parts[0]]?.frames[Number(parts[1])] };
    const [, animation, direction] = /^(.*)_(\d+)$/.exec(parts[1]);
    const entry = sheetJson[''].frames.find(
        (frame) => frame.animation === animation && frame.direction === Number(direction) && frame.animationFrame === Number(parts[2]),
    );
    return { png: sheetFiles[''], entry };
}

// The JSON hash's pages, from the first through related_multi_packs, and
// the multi-atlas; every frame of both, by name.
const hashStem = stemOf(outputOf(hashWords));
const firstPage = JSON.parse(readFileSync(join(site, `${hashStem}.json`), 'utf8'));
const hashPages = [{ file: `${hashStem}.json`, json: firstPage }];
for (const other of firstPage.meta.related_multi_packs ?? []) hashPages.push({ file: other, json: JSON.parse(readFileSync(join(site, other), 'utf8')) });
const multiStem = stemOf(outputOf(multiWords));
const multi = JSON.parse(readFileSync(join(site, `${multiStem}.json`), 'utf8'));
const hashNames = hashPages.flatMap((page) => Object.keys(page.json.frames));
const multiNames = multi.textures.flatMap((texture) => texture.frames.map((frame) => frame.filename));
if (hashPages.length < 2) fail(`the JSON hash atlas has ${hashPages.length} page, not several`);
if (multi.textures.length !== hashPages.length) fail(`the multi-atlas has ${multi.textures.length} pages, the hash ${hashPages.length}`);
if (hashNames.length !== multiNames.length) fail(`the hash has ${hashNames.length} frames, the multi-atlas ${multiNames.length}`);
for (const name of [...hashNames, ...multiNames])
    if (!uniformFrame(name).entry) fail(`the frame ${name} is of no uniform sheet's frame`);
// Every tag's frames: all of them, in order, with the atlas's stem.
for (const [json, names, stem] of [[firstPage, hashNames, hashStem], [multi, multiNames, multiStem]]) {
    const tags = Object.entries(json.animations);
    if (tags.length !== inputs.length + 16 * 2) fail(`${stem}: ${tags.length} tags`);
    for (const [tag, frames] of tags) {
        const expected = inputs.some((input) => input.endsWith(`/${tag}.3MP`))
            ? [...Array(16).keys()].map((d) => `${tag}/${d}`)
            : frames.map((_, f) => `${tag}/${f}`);
        if (frames.join() !== expected.join()) fail(`${stem}: the tag ${tag} names ${frames.join(' ')}`);
        if (!tag.startsWith(`${stem}/`) && !inputs.some((input) => input.endsWith(`/${tag}.3MP`))) fail(`${stem}: the tag ${tag}`);
        for (const name of frames) if (!names.includes(name)) fail(`${stem}: the tag ${tag} names ${name}, no frame`);
    }
}

copyFileSync(join(dirname(require.resolve('phaser')), '..', 'dist', 'phaser.min.js'), join(site, 'phaser.min.js'));
copyFileSync(join(dirname(require.resolve('phaser4')), '..', 'dist', 'phaser.min.js'), join(site, 'phaser4.min.js'));
copyFileSync(join(dirname(require.resolve('pixi.js')), '..', 'dist', 'pixi.min.js'), join(site, 'pixi.min.js'));
for (const [page, script] of [['phaser.html', 'phaser.min.js'], ['phaser4.html', 'phaser4.min.js'], ['pixi.html', 'pixi.min.js']])
    writeFileSync(join(site, page), `<!doctype html><html><body style="margin:0"><script src="${script}"></script></body></html>\n`);

// In the page: the pixels of the PNG at url as they are in the file.
async function filePixels(url) {
    const bitmap = await createImageBitmap(await (await fetch(url)).blob(), { premultiplyAlpha: 'none', colorSpaceConversion: 'none' });
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d');
    canvas.drawImage(bitmap, 0, 0);
    return { width: bitmap.width, height: bitmap.height, data: canvas.getImageData(0, 0, bitmap.width, bitmap.height).data };
}

// In the page: a canvas or image as drawn, against a uniform sheet's frame
// (its JSON entry, in its pixels) placed with its pivot on the point at:
// inside the frame an opaque pixel of the sheet exactly and a transparent
// one as the background, the background everywhere else. The number of
// pixels that differ and the first of them.
function compareWithFrame(source, sheet, frame, at, background) {
    const width = source.width, height = source.height;
    const canvas = new OffscreenCanvas(width, height).getContext('2d');
    canvas.drawImage(source, 0, 0);
    const drawn = canvas.getImageData(0, 0, width, height).data;
    const left = at.x - frame.pivotPixel.x, top = at.y - frame.pivotPixel.y;
    const rect = frame.frame;
    let wrong = 0, first = '';
    for (let y = 0; y < height; ++y)
        for (let x = 0; x < width; ++x) {
            let expected = background;
            const fx = x - left, fy = y - top;
            if (fx >= 0 && fy >= 0 && fx < rect.w && fy < rect.h) {
                const p = 4 * ((rect.y + fy) * sheet.width + rect.x + fx);
                if (sheet.data[p + 3] === 255) expected = [sheet.data[p], sheet.data[p + 1], sheet.data[p + 2]];
                else if (sheet.data[p + 3] !== 0) expected = null;
            }
            const q = 4 * (y * width + x);
            if (expected && expected.some((v, i) => v !== drawn[q + i])) {
                if (!wrong) first = `${x},${y}: ${[drawn[q], drawn[q + 1], drawn[q + 2]]} for ${expected}`;
                ++wrong;
            }
        }
    return { wrong, first };
}

async function openPage(chromium, server, file, what) {
    const page = await chromium.browser.newPage();
    await page.setViewport({ width: 800, height: 600, deviceScaleFactor: 1 });
    page.on('pageerror', (error) => fail(`${what}: ${error.message}`));
    await page.goto(server.url + file, { waitUntil: 'load' });
    await page.evaluate(`globalThis.filePixels = ${filePixels}; globalThis.compareWithFrame = ${compareWithFrame};`);
    return page;
}

// Each frame name with its uniform sheet's PNG and entry, for the page.
const expectations = (names) => names.map((name) => ({ name, ...uniformFrame(name) }));

// PixiJS: the recipe as written on an Application that draws with the
// renderer asked for and keeps its drawing; then every frame drawn alone by
// its name, the tags resolved, and the recipe's walk stepped through.
async function runPixi(page, preference) {
    return page.evaluate(
        async (preference, recipe, frames, background, at, stepMs) => {
            const warnings = [];
            const warn = console.warn;
            console.warn = (...words) => {
                warnings.push(words.join(' '));
                warn(...words);
            };
            let app = null;
            class Application extends PIXI.Application {
                async init(options) {
                    await super.init({ ...options, preference, background: '#ff00ff', preserveDrawingBuffer: true });
                    app = this;
                }
            }
            const imports = /^import \{([^}]*)\} from 'pixi\.js';$/m.exec(recipe);
            if (!imports) throw new Error('the recipe does not import from pixi.js');
            const names = imports[1].split(',').map((name) => name.trim());
            const body = recipe.replace(imports[0], '') + '\nreturn { atlas, hero, house, walk };';
            const run = new Function(...names, `return (async () => {${body}\n})();`);
            const made = await run(...names.map((name) => (name === 'Application' ? Application : PIXI[name])));
            app.ticker.stop();
            PIXI.Ticker.shared.stop();
            const rendererName = app.renderer.name;
            const sheets = {};
            for (const frame of frames) sheets[frame.png] ??= await filePixels(frame.png);

            // The recipe's sprites: the house's frame, and the walk played.
            const textureName = (texture) => frames.find((frame) => PIXI.Texture.from(frame.name) === texture)?.name;
            const recipe_ = { house: textureName(made.house.texture), housePosition: [made.house.x, made.house.y], shown: [] };
            let time = 0;
            recipe_.shown.push({ at: time, name: textureName(made.hero.texture) });
            for (let steps = 0; recipe_.shown.length <= made.hero.totalFrames && steps < 1000; ++steps) {
                const before = made.hero.currentFrame;
                time += stepMs;
                made.hero.update({ deltaTime: (stepMs * 60) / 1000, deltaMS: stepMs, elapsedMS: stepMs });
                if (made.hero.currentFrame !== before) recipe_.shown.push({ at: time, name: textureName(made.hero.texture) });
            }
            const walkTag = Object.keys(made.atlas.data.animations).find(
                (tag) => made.atlas.data.animations[tag].length === made.walk.length && made.atlas.data.animations[tag].every((name, k) => PIXI.Texture.from(name) === made.walk[k].texture),
            );
            recipe_.walk = walkTag;
            recipe_.durations = made.walk.map((frame) => frame.time);

            // Every frame alone, by its name.
            app.stage.removeChildren();
            const drawn = [];
            for (const frame of frames) {
                app.stage.removeChildren();
                const sprite = new PIXI.Sprite(PIXI.Texture.from(frame.name));
                sprite.position.set(at.x, at.y);
                app.stage.addChild(sprite);
                app.render();
                drawn.push({ name: frame.name, ...compareWithFrame(app.canvas, sheets[frame.png], frame.entry, at, background) });
            }
            // Every tag names textures of the atlas.
            const tags = Object.fromEntries(
                Object.entries(made.atlas.data.animations).map(([tag, list]) => [tag, list.every((name) => frames.some((frame) => PIXI.Texture.from(frame.name) === PIXI.Texture.from(name)))]),
            );
            return { warnings, rendererName, recipe: recipe_, drawn, tags, pages: 1 + made.atlas.linkedSheets.length };
        },
        preference,
        pixiRecipe,
        expectations(hashNames),
        BACKGROUND,
        AT,
        STEP_MS,
    );
}

// Phaser (3.90 or 4): the recipe's preload and create as a scene; then every
// frame drawn alone by its name, every tag an animation by
// generateFrameNames, the recipe's animation stepped through and each frame
// it shows compared; with `hash`, every page of the JSON hash loaded by
// load.atlas and its frames drawn; with `light`, the light recipe.
async function runPhaser(page, renderer, options) {
    return page.evaluate(
        async (renderer, recipe, frames, hashPages, tags, light, normalMaps, background, at, width, height, stepMs) => {
            const warnings = [];
            const warn = console.warn;
            console.warn = (...words) => {
                warnings.push(words.join(' '));
                warn(...words);
            };
            const [preload, create] = recipe.split(/^\/\/ create.*$/m);
            const scene = await new Promise((resolve, reject) => {
                new Phaser.Game({
                    type: Phaser[renderer],
                    width,
                    height,
                    backgroundColor: '#ff00ff',
                    antialias: false,
                    banner: false,
                    audio: { noAudio: true },
                    scene: {
                        preload: function () { new Function(preload).call(this); },
                        create: function () {
                            try {
                                new Function(create).call(this);
                                resolve(this);
                            } catch (error) {
                                reject(error);
                            }
                        },
                    },
                });
                setTimeout(() => reject(new Error('the game did not start')), 10000);
            });
            const game = scene.game;
            if (renderer === 'WEBGL' && game.renderer.type !== Phaser.WEBGL) return { skipped: 'no WebGL' };
            game.loop.sleep();
            let time = 0;
            const look = () =>
                new Promise((resolve) => {
                    game.renderer.snapshot(resolve);
                    game.step(time, 0);
                });
            const sheets = {};
            for (const frame of frames) sheets[frame.png] ??= await filePixels(frame.png);
            const recipeChildren = [...scene.children.list];
            const sprite = recipeChildren.find((child) => child.type === 'Sprite');
            const animation = sprite.anims.currentAnim;
            for (const child of recipeChildren) child.setVisible(false);

            // Every frame alone, by its name.
            const key = sprite.texture.key;
            const drawOne = async (textureKey, frame, name = frame.name) => {
                const image = scene.add.image(at.x, at.y, textureKey, name);
                const compared = compareWithFrame(await look(), sheets[frame.png], frame.entry, at, background);
                image.destroy();
                return { name, ...compared };
            };
            const drawn = [];
            for (const frame of frames) drawn.push(await drawOne(key, frame));

            // Every tag an animation of its frames by generateFrameNames.
            const made = {};
            for (const [tag, names] of Object.entries(tags)) {
                const generated = scene.anims.generateFrameNames(key, { prefix: tag + '/', start: 0, end: names.length - 1 });
                made[tag] = generated.map((frame) => frame.frame);
            }

            // The recipe's animation: each frame it shows, in turn.
            sprite.setVisible(true);
            sprite.setPosition(at.x, at.y);
            sprite.play({ key: animation.key, repeat: -1 });
            const played = { key: animation.key, frames: animation.frames.map((frame) => frame.textureFrame), shown: [] };
            const note = async () => {
                const frame = frames.find((f) => f.name === sprite.frame.name);
                played.shown.push({ name: sprite.frame.name, ...(frame ? compareWithFrame(await look(), sheets[frame.png], frame.entry, at, background) : { wrong: -1 }) });
            };
            await note();
            for (let steps = 0; played.shown.length <= animation.frames.length && steps < 1000; ++steps) {
                const before = sprite.frame.name;
                time += stepMs;
                game.step(time, stepMs);
                if (sprite.frame.name !== before) await note();
            }
            sprite.stop();
            sprite.setVisible(false);

            // The JSON hash's pages, each by load.atlas.
            const hashDrawn = [];
            if (hashPages.length) {
                for (const [p, page] of hashPages.entries()) scene.load.atlas(`page${p}`, page.image, page.file);
                await new Promise((resolve) => {
                    scene.load.once('complete', resolve);
                    scene.load.start();
                });
                for (const [p, page] of hashPages.entries())
                    for (const name of page.names) hashDrawn.push(await drawOne(`page${p}`, frames.find((f) => f.hashName === name), name));
            }

            // The light recipe: the frame it lights, with the light where it
            // puts it, far away, and at the frame's left and right.
            let lighting = null;
            if (light) {
                const before = new Set(scene.children.list);
                new Function(light).call(scene);
                const lit = scene.children.list.find((child) => !before.has(child));
                const lamp = scene.lights.lights[scene.lights.lights.length - 1];
                const region = async () => {
                    const canvas = new OffscreenCanvas(width, height).getContext('2d');
                    canvas.drawImage(await look(), 0, 0);
                    const data = lit.frame.customData;
                    const left = lit.x - data.pivotPixel.x + data.spriteSourceSize.x;
                    const top = lit.y - data.pivotPixel.y + data.spriteSourceSize.y;
                    return { data: canvas.getImageData(left, top, lit.frame.cutWidth, lit.frame.cutHeight).data };
                };
                const asWritten = await region();
                lamp.setPosition(-100000, -100000);
                const far = await region();
                lamp.setPosition(lit.x - 120, lit.y - 40);
                const fromLeft = await region();
                lamp.setPosition(lit.x + 120, lit.y - 40);
                const fromRight = await region();
                if (!lit.texture.dataSource[lit.frame.sourceIndex]) throw new Error('the lit frame\'s page has no normal map');
                const normalMap = await filePixels(normalMaps[lit.frame.sourceIndex]);
                lighting = {
                    frame: lit.frame.name,
                    cut: [lit.frame.cutX, lit.frame.cutY, lit.frame.cutWidth, lit.frame.cutHeight],
                    normals: Array.from({ length: lit.frame.cutWidth * lit.frame.cutHeight }, (_, k) => {
                        const x = lit.frame.cutX + (k % lit.frame.cutWidth), y = lit.frame.cutY + Math.floor(k / lit.frame.cutWidth);
                        const p = 4 * (y * normalMap.width + x);
                        return [normalMap.data[p], normalMap.data[p + 3]];
                    }),
                    asWritten: Array.from(asWritten.data),
                    far: Array.from(far.data),
                    fromLeft: Array.from(fromLeft.data),
                    fromRight: Array.from(fromRight.data),
                };
            }
            return { warnings, drawn, made, played, hashDrawn, lighting };
        },
        renderer,
        phaserRecipe,
        options.frames,
        options.hashPages,
        options.tags,
        options.light ? lightRecipe : null,
        multi.textures.map((texture) => texture.normalMap),
        BACKGROUND,
        AT,
        WIDTH,
        HEIGHT,
        STEP_MS,
    );
}

function checkDrawn(what, drawn, count) {
    if (drawn.length !== count) fail(`${what}: ${drawn.length} frames drawn, not ${count}`);
    for (const frame of drawn)
        if (frame.wrong) fail(`${what}: frame ${frame.name}: ${frame.wrong} pixels differ from the uniform sheet's with the pivot on the point, first ${frame.first}`);
}

const server = await serveSite(site);
const chromium = await launchBrowser('chromium');
try {
    for (const preference of ['webgl', 'canvas']) {
        const what = `PixiJS, ${preference}`;
        const page = await openPage(chromium, server, 'pixi.html', what);
        let result;
        try {
            result = await runPixi(page, preference);
        } catch (error) {
            fail(`${what}: ${error.message}`);
            continue;
        } finally {
            await page.close();
        }
        if (result.rendererName !== preference) {
            console.log(`${what}: skipped, PixiJS drew with ${result.rendererName}`);
            continue;
        }
        if (result.warnings.length) fail(`${what}: PixiJS warned: ${result.warnings.slice(0, 3).join('; ')}`);
        if (result.pages !== hashPages.length) fail(`${what}: Assets.load loaded ${result.pages} pages, not ${hashPages.length}`);
        checkDrawn(what, result.drawn, hashNames.length);
        for (const [tag, resolved] of Object.entries(result.tags)) if (!resolved) fail(`${what}: the tag ${tag} names a frame PixiJS has not`);
        // The recipe: the house's frame, the walk's frames in turn, each for its duration.
        const walk = firstPage.animations[result.recipe.walk];
        if (!walk) fail(`${what}: the recipe's walk is no tag of the atlas`);
        else {
            const expected = [...walk, walk[0]];
            const names = result.recipe.shown.map((entry) => entry.name);
            if (names.join() !== expected.join()) fail(`${what}: the recipe's walk showed ${names.join(' ')}, not ${expected.join(' ')}`);
            const durations = walk.map((name) => hashPages.find((page) => page.json.frames[name]).json.frames[name].duration);
            if (result.recipe.durations.join() !== durations.join()) fail(`${what}: the walk's frames last ${result.recipe.durations}, not ${durations}`);
            for (let k = 1; k < result.recipe.shown.length; ++k) {
                const lasted = result.recipe.shown[k].at - result.recipe.shown[k - 1].at;
                if (Math.abs(lasted - durations[k - 1]) > STEP_MS) fail(`${what}: frame ${names[k - 1]} lasted ${lasted} ms, not ${durations[k - 1]}`);
            }
        }
        console.log(`${what}: ${result.pages} pages, ${result.drawn.length} frames drawn, the walk played`);
    }

    // The hash's pages as Phaser's load.atlas takes them, and each frame's
    // name in the multi-atlas (the animations' frames go by the atlas's stem).
    const multiName = (hashName) => (hashName.split('/').length === 3 ? hashName.replace(/^[^/]*\//, `${multiStem}/`) : hashName);
    const phaserFrames = expectations(multiNames).map((frame) => ({ ...frame, hashName: hashNames.find((name) => multiName(name) === frame.name) }));
    const hashForPhaser = hashPages.map((page) => ({ file: page.file, image: page.json.meta.image, names: Object.keys(page.json.frames) }));
    for (const [version, html] of [['3.90', 'phaser.html'], ['4', 'phaser4.html']])
        for (const renderer of ['CANVAS', 'WEBGL']) {
            const what = `Phaser ${version}, ${renderer}`;
            const page = await openPage(chromium, server, html, what);
            let result;
            try {
                result = await runPhaser(page, renderer, {
                    frames: phaserFrames,
                    hashPages: version === '3.90' ? hashForPhaser : [],
                    tags: multi.animations,
                    light: version === '3.90' && renderer === 'WEBGL',
                });
            } catch (error) {
                fail(`${what}: ${error.message}`);
                continue;
            } finally {
                await page.close();
            }
            if (result.skipped) {
                console.log(`${what}: skipped, ${result.skipped}`);
                continue;
            }
            if (result.warnings.length) fail(`${what}: Phaser warned: ${result.warnings.slice(0, 3).join('; ')}`);
            checkDrawn(what, result.drawn, multiNames.length);
            if (version === '3.90') checkDrawn(`${what}, the JSON hash's pages by load.atlas`, result.hashDrawn, hashNames.length);
            for (const [tag, names] of Object.entries(multi.animations))
                if ((result.made[tag] ?? []).join() !== names.join()) fail(`${what}: generateFrameNames of ${tag} gives ${result.made[tag]}`);
            const played = result.played;
            const expected = [...played.frames, played.frames[0]];
            if (played.shown.map((entry) => entry.name).join() !== expected.join())
                fail(`${what}: ${played.key} showed ${played.shown.map((entry) => entry.name).join(' ')}, not ${expected.join(' ')}`);
            for (const entry of played.shown) if (entry.wrong) fail(`${what}: ${played.key}'s frame ${entry.name}: ${entry.wrong} pixels differ, first ${entry.first}`);
            if (!multi.animations[played.frames[0].replace(/\/\d+$/, '')]) fail(`${what}: the recipe's animation is of no tag`);
            let lit = '';
            if (result.lighting) lit = ', ' + checkLighting(what, result.lighting);
            console.log(`${what}: ${result.drawn.length} frames drawn, ${Object.keys(result.made).length} tags made, ${played.key} played${lit}`);
        }
} finally {
    await chromium.close();
    server.stop();
}

// The lit frame: dark with the light far away; lit with the light as the
// recipe puts it, the faces towards it brighter and none darker; and the faces turned to the left (their
// normal's x below the middle) brighter under a light from the left than
// from the right, those turned to the right the other way round.
function checkLighting(what, lighting) {
    const brightness = (data, k) => data[4 * k] + data[4 * k + 1] + data[4 * k + 2];
    let covered = 0, darkFar = 0, litAsWritten = 0, darker = 0, leftFaces = 0, leftRight = 0, rightFaces = 0, rightRight = 0;
    for (let k = 0; k < lighting.normals.length; ++k) {
        const [nx, alpha] = lighting.normals[k];
        if (alpha !== 255) continue;
        ++covered;
        if (brightness(lighting.far, k) < brightness(lighting.asWritten, k)) ++litAsWritten;
        if (brightness(lighting.far, k) > brightness(lighting.asWritten, k)) ++darker;
        if (brightness(lighting.far, k) <= 3 * 0x30) ++darkFar;
        const fromLeft = brightness(lighting.fromLeft, k), fromRight = brightness(lighting.fromRight, k);
        if (nx < 100) {
            ++leftFaces;
            if (fromLeft > fromRight) ++leftRight;
        } else if (nx > 156) {
            ++rightFaces;
            if (fromRight > fromLeft) ++rightRight;
        }
    }
    if (!covered) fail(`${what}: the lit frame ${lighting.frame} covers nothing`);
    if (darkFar < 0.95 * covered) fail(`${what}: with the light far away, ${covered - darkFar} of ${covered} pixels of ${lighting.frame} are not dark`);
    // The faces turned away from it it leaves as they are.
    if (litAsWritten < 0.5 * covered || darker) fail(`${what}: the recipe's light lights ${litAsWritten} of ${covered} pixels of ${lighting.frame}, and darkens ${darker}`);
    if (!leftFaces || !rightFaces) fail(`${what}: ${lighting.frame} has ${leftFaces} pixels facing left and ${rightFaces} facing right`);
    if (leftRight < 0.9 * leftFaces) fail(`${what}: of ${leftFaces} pixels facing left, ${leftRight} are brighter lit from the left`);
    if (rightRight < 0.9 * rightFaces) fail(`${what}: of ${rightFaces} pixels facing right, ${rightRight} are brighter lit from the right`);
    return `${lighting.frame} lit by its normal map (${leftFaces} pixels facing left, ${rightFaces} right)`;
}

rmSync(site, { recursive: true, force: true });
if (failures) process.exit(1);
console.log('the atlases load, draw and play in PixiJS and Phaser as their JSON says');
