// animation_engines.mjs README QDRTOOL SAMPLES -- a sheet of animations played
// in the engines its JSON is written for, in headless Chromium with each
// engine's canvas and WebGL renderer: the sheet made by the README's PixiJS
// recipe from a character's frames (made from the samples: bases of several
// sizes, animations of 4, 2 and 3 frames, two with their own durations), then
// every one of its 48 tags played in Phaser 3.90 through createFromAseprite,
// and the README's PixiJS 8 recipe run as written, with three tags of
// sheet.animations besides, of this sheet and of the same made with
// --scale 2, which PixiJS must draw alike. Every frame drawn is compared
// with the sheet's region for it, pixel for pixel, placed with its pivot on
// the sprite's position; every frame must come in turn and stay for its
// duration. Time is stepped by hand, so nothing here depends on the
// machine's speed.
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';

import { browserInstalled, launchBrowser, serveSite } from './browser_page.mjs';
import { fencedBlocksAfter } from './readme_blocks.mjs';

const require = createRequire(import.meta.url);
const [readmePath, qdrtool, samples] = process.argv.slice(2);
if (!samples) {
    console.error('usage: node animation_engines.mjs README QDRTOOL SAMPLES');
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

// The canvas the engines draw on, its colour where nothing is drawn, and
// the step of the hand-driven clock (every duration of the sheet is a
// whole number of steps).
const WIDTH = 400, HEIGHT = 300;
const BACKGROUND = [255, 0, 255];
const STEP_MS = 10;

// The README's recipe: the qdrtool line that makes the sheet, and the
// PixiJS code.
const readme = readFileSync(readmePath, 'utf8').split('\n');
const recipeBlocks = fencedBlocksAfter(readme, 'the PixiJS recipe:');
const sheetLine = recipeBlocks.find((block) => block.language === '')?.text.trim() ?? '';
const pixiRecipe = recipeBlocks.find((block) => block.language === 'js')?.text ?? '';
if (!sheetLine.startsWith('qdrtool sheet ') || sheetLine.includes('\n')) throw new Error('the PixiJS recipe has no qdrtool sheet line');
if (!pixiRecipe) throw new Error('the PixiJS recipe has no code');

// The character's frames, from the samples: a walk of the 10 x 8 figure
// stepping and hopping, an idle of the 12 x 12 tree and its quarter turn,
// an attack of the 20 x 10 car, turned a quarter (10 x 20) and a half.
const FRAMES = {
    'hero/walk/WALK_1.3MP': ['FIGURE.3MP'],
    'hero/walk/WALK_2.3MP': ['FIGURE.3MP', '--shift', '0,0,1'],
    'hero/walk/WALK_3.3MP': ['FIGURE.3MP', '--shift', '1,0,0'],
    'hero/walk/WALK_4.3MP': ['FIGURE.3MP', '--shift', '1,0,1'],
    'hero/idle/IDLE_1.3MP': ['TREE.3MP'],
    'hero/idle/IDLE_2.3MP': ['TREE.3MP', '--rotate', '90'],
    'hero/attack/ATTACK_1.3MP': ['CAR.3MP'],
    'hero/attack/ATTACK_2.3MP': ['CAR.3MP', '--rotate', '90'],
    'hero/attack/ATTACK_3.3MP': ['CAR.3MP', '--rotate', '180'],
};
const site = mkdtempSync(join(tmpdir(), 'quaderna-engines-'));
for (const [frame, [sample, ...transforms]] of Object.entries(FRAMES)) {
    mkdirSync(join(site, dirname(frame)), { recursive: true });
    if (transforms.length) execFileSync(qdrtool, ['transform', join(samples, sample), '-o', frame, '--quiet', ...transforms], { cwd: site });
    else copyFileSync(join(samples, sample), join(site, frame));
}
const sheetWords = sheetLine.split(/\s+/);
execFileSync(qdrtool, sheetWords.slice(1), { cwd: site });
const png = sheetWords[sheetWords.indexOf('-o') + 1];
const jsonName = png.replace(/\.png$/, '.json');
const json = JSON.parse(readFileSync(join(site, jsonName), 'utf8'));
const tags = json.meta.frameTags;
// The same sheet with every pixel doubled, whose meta.scale PixiJS takes
// as its texture's resolution.
const doubledPng = png.replace(/\.png$/, '_x2.png');
const doubledJson = doubledPng.replace(/\.png$/, '.json');
execFileSync(qdrtool, [...sheetWords.slice(1).map((word) => (word === png ? doubledPng : word)), '--scale', '2'], { cwd: site });

// The sheet holds what its line asks, which the engines are then held to:
// each animation's frames (as many as its folder has) with their duration
// (its @MS, else 100 ms), in 16 directions, cropped.
{
    const asked = [...sheetLine.matchAll(/--animation (\w+)=(\S+?)(?:@(\d+))?(?=\s|$)/g)].map(([, name, folder, ms]) => ({
        name,
        frames: Object.keys(FRAMES).filter((frame) => dirname(frame) === folder).length,
        duration: Number(ms ?? 100),
    }));
    if (asked.length !== 3 || new Set(asked.map((a) => a.frames)).size !== 3 || new Set(asked.map((a) => a.duration)).size !== 3)
        throw new Error(`the recipe's line is not three animations of different lengths and durations: ${sheetLine}`);
    for (const animation of asked)
        for (let direction = 0; direction < 16; ++direction) {
            const frames = json.frames.filter((frame) => frame.animation === animation.name && frame.direction === direction);
            if (frames.length !== animation.frames) fail(`the sheet has ${frames.length} frames of ${animation.name} in direction ${direction}, not ${animation.frames}`);
            for (const frame of frames)
                if (frame.duration !== animation.duration) fail(`frame ${frame.filename} of ${animation.name} lasts ${frame.duration} ms, not ${animation.duration}`);
        }
    if (tags.length !== 48) fail(`the sheet has ${tags.length} tags, not 3 animations in 16 directions`);
    if (!json.frames.every((frame) => frame.trimmed)) fail('the sheet is not cropped');
}

copyFileSync(join(dirname(require.resolve('phaser')), '..', 'dist', 'phaser.min.js'), join(site, 'phaser.min.js'));
copyFileSync(join(dirname(require.resolve('pixi.js')), '..', 'dist', 'pixi.min.js'), join(site, 'pixi.min.js'));
writeFileSync(join(site, 'phaser.html'), '<!doctype html><html><body style="margin:0"><script src="phaser.min.js"></script></body></html>\n');
writeFileSync(join(site, 'pixi.html'), '<!doctype html><html><body style="margin:0"><script src="pixi.min.js"></script></body></html>\n');

// In the page: the pixels of the PNG at url as they are in the file,
// { width, height, data } (RGBA, not premultiplied).
async function filePixels(url) {
    const bitmap = await createImageBitmap(await (await fetch(url)).blob(), {
        premultiplyAlpha: 'none',
        colorSpaceConversion: 'none',
    });
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d');
    canvas.drawImage(bitmap, 0, 0);
    return { width: bitmap.width, height: bitmap.height, data: canvas.getImageData(0, 0, bitmap.width, bitmap.height).data };
}

// In the page: a canvas or image as drawn (RGBA), against the sheet's frame
// (its JSON entry) placed with its pivot on the point at: inside the
// frame's region an opaque pixel of the sheet exactly and a transparent
// one as the background (others are left out), the background everywhere
// else. Returns the number of pixels that differ and the first of them.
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

// The page of one engine, at a pixel ratio of 1, with the helpers above.
async function openPage(chromium, server, file, what) {
    const page = await chromium.browser.newPage();
    await page.setViewport({ width: 800, height: 600, deviceScaleFactor: 1 });
    page.on('pageerror', (error) => fail(`${what}: ${error.message}`));
    await page.goto(server.url + file, { waitUntil: 'load' });
    await page.evaluate(`globalThis.filePixels = ${filePixels}; globalThis.compareWithFrame = ${compareWithFrame};`);
    return page;
}

// Phaser: the sheet loaded by this.load.aseprite, every tag made an
// animation by createFromAseprite and played in turn on one sprite at
// (200, 150), the game stepped by hand; each frame it shows is drawn once
// and compared. Returns the animations as Phaser holds them and what each
// showed when.
async function playInPhaser(page, renderer) {
    return page.evaluate(
        async (renderer, png, jsonName, width, height, background, stepMs) => {
            const warnings = [];
            const warn = console.warn;
            console.warn = (...words) => {
                warnings.push(words.join(' '));
                warn(...words);
            };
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
                        preload: function () { this.load.aseprite('hero', png, jsonName); },
                        create: function () { resolve(this); },
                    },
                });
                setTimeout(() => reject(new Error('the game did not start')), 10000);
            });
            const game = scene.game;
            if (renderer === 'WEBGL' && game.renderer.type !== Phaser.WEBGL) return { skipped: 'no WebGL' };
            game.loop.sleep();
            const json = game.cache.json.get('hero');
            const sheet = await filePixels(png);
            const animations = scene.anims.createFromAseprite('hero');
            const sprite = scene.add.sprite(200, 150, 'hero');
            let time = 0;
            // The canvas as the step just taken left it, drawn again for a snapshot.
            const look = () =>
                new Promise((resolve) => {
                    game.renderer.snapshot(resolve);
                    game.step(time, 0);
                });
            const played = [];
            for (const animation of animations) {
                const record = {
                    key: animation.key,
                    frames: animation.frames.map((frame) => ({ name: frame.textureFrame, duration: frame.duration })),
                    msPerFrame: animation.msPerFrame,
                    shown: [],
                };
                sprite.play({ key: animation.key, repeat: -1 });
                const started = time;
                const note = async () => {
                    const frame = json.frames[Number(sprite.frame.name)];
                    const compared = frame ? compareWithFrame(await look(), sheet, frame, sprite, background) : { wrong: -1 };
                    const topLeft = sprite.getTopLeft();
                    record.shown.push({
                        name: sprite.frame.name,
                        at: time - started,
                        drawnAt: [topLeft.x + sprite.frame.x, topLeft.y + sprite.frame.y],
                        ...compared,
                    });
                };
                await note();
                // Until it is back at its first frame.
                for (let steps = 0; record.shown.length <= animation.frames.length && steps < 1000; ++steps) {
                    const before = sprite.frame.name;
                    time += stepMs;
                    game.step(time, stepMs);
                    if (sprite.frame.name !== before) await note();
                }
                sprite.stop();
                played.push(record);
            }
            return { warnings, played, at: [sprite.x, sprite.y] };
        },
        renderer,
        png,
        jsonName,
        WIDTH,
        HEIGHT,
        BACKGROUND,
        STEP_MS,
    );
}

// The tags of the sheet PixiJS is given besides the README's: three
// animations in three directions.
const PIXI_TAGS = ['walk_3', 'idle_8', 'attack_13'];

// PixiJS: the README's recipe run as written on an Application that draws
// with the renderer asked for over the background, and keeps its drawing
// for reading; its sprite then stepped by hand through one round and back
// to its first frame, each frame shown compared; then an AnimatedSprite of
// each of PIXI_TAGS from sheet.animations at the same place, played a tick
// at a time, of the sheet and of the doubled one (against the sheet's
// pixels).
async function playInPixi(page, preference, recipe) {
    return page.evaluate(
        async (preference, recipe, jsonName, png, doubledJson, pixiTags, background, stepMs) => {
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
            // The recipe's imports are the bundle's names, but the Application.
            const imports = /^import \{([^}]*)\} from 'pixi\.js';$/m.exec(recipe);
            if (!imports) throw new Error('the recipe does not import from pixi.js');
            const names = imports[1].split(',').map((name) => name.trim());
            const body = recipe.replace(imports[0], '');
            const run = new Function(...names, `return (async () => {${body}\n})();`);
            await run(...names.map((name) => (name === 'Application' ? Application : PIXI[name])));
            // Nothing moves but by hand from here on.
            app.ticker.stop();
            PIXI.Ticker.shared.stop();
            const rendererName = app.renderer.name;
            const sheet = PIXI.Assets.get(jsonName);
            const pixels = await filePixels(png);
            // A texture's name in the sheet it is of, and that frame's entry
            // in the JSON of the sheet the pixels are compared with.
            const frameOf = (texture, of = sheet) => {
                const name = Object.keys(of.textures).find((key) => of.textures[key] === texture);
                return { name, entry: sheet.data.frames[Number(name)] };
            };
            const look = (sprite, of = sheet) => {
                app.render();
                const { name, entry } = frameOf(sprite.texture, of);
                const bounds = sprite.getBounds();
                const compared = entry ? compareWithFrame(app.canvas, pixels, entry, sprite.position, background) : { wrong: -1 };
                return { name, drawnAt: [bounds.x, bounds.y], ...compared };
            };

            const hero = app.stage.children[0];
            const recipeRun = { at: [hero.x, hero.y], frames: hero.totalFrames, shown: [] };
            let time = 0;
            recipeRun.shown.push({ at: time, ...look(hero) });
            for (let steps = 0; recipeRun.shown.length <= hero.totalFrames && steps < 1000; ++steps) {
                const before = hero.currentFrame;
                time += stepMs;
                hero.update({ deltaTime: (stepMs * 60) / 1000, deltaMS: stepMs, elapsedMS: stepMs });
                if (hero.currentFrame !== before) recipeRun.shown.push({ at: time, ...look(hero) });
            }

            // The tags of the sheet, and of the doubled one, which must draw
            // exactly as the sheet does.
            const doubled = await PIXI.Assets.load({ src: doubledJson, data: { cachePrefix: 'doubled/' } });
            doubled.textureSource.scaleMode = 'nearest';
            const tagRuns = [];
            for (const of of [sheet, doubled])
                for (const tag of pixiTags) {
                    app.stage.removeChildren();
                    const sprite = new PIXI.AnimatedSprite(of.animations[tag]);
                    sprite.position.copyFrom(hero.position);
                    app.stage.addChild(sprite);
                    // Of textures alone it plays animationSpeed (1) frames a
                    // tick, of a 60th of a second.
                    sprite.play();
                    const shown = [{ at: 0, ...look(sprite, of) }];
                    for (let ticks = 1; shown.length <= sprite.totalFrames && ticks < 100; ++ticks) {
                        const before = sprite.currentFrame;
                        sprite.update({ deltaTime: 1, deltaMS: 1000 / 60, elapsedMS: 1000 / 60 });
                        if (sprite.currentFrame !== before) shown.push({ at: ticks, ...look(sprite, of) });
                    }
                    tagRuns.push({ tag, doubled: of === doubled, shown });
                }
            const animations = Object.fromEntries(
                Object.entries(sheet.animations).map(([tag, textures]) => [tag, textures.map((texture) => frameOf(texture).name)]),
            );
            const rects = Object.fromEntries(
                Object.entries(sheet.textures).map(([name, texture]) => [
                    name,
                    { frame: [texture.frame.x, texture.frame.y, texture.frame.width, texture.frame.height], anchor: [texture.defaultAnchor.x, texture.defaultAnchor.y] },
                ]),
            );
            return { warnings, rendererName, recipeRun, tagRuns, animations, rects };
        },
        preference,
        recipe,
        jsonName,
        png,
        doubledJson,
        PIXI_TAGS,
        BACKGROUND,
        STEP_MS,
    );
}

// The frames of a tag as the JSON names them, with their durations.
function tagFrames(tag) {
    const frames = [];
    for (let k = tag.from; k <= tag.to; ++k) frames.push({ name: json.frames[k].filename, duration: json.frames[k].duration });
    return frames;
}

// A round of shown frames (the first again at its end) against the tag's
// frames: each in turn, each drawn as the sheet holds it with its pivot
// on the sprite's position, each shown for its duration (within a step
// where the engine's clock is not exact), in ms or the unit given.
function checkRound(what, shown, frames, slack, unit = 'ms') {
    const expected = [...frames, frames[0]].map((frame) => frame.name);
    const names = shown.map((entry) => entry.name);
    if (names.join() !== expected.join()) {
        fail(`${what}: showed frames ${names.join(' ')}, not ${expected.join(' ')}`);
        return;
    }
    for (const [k, entry] of shown.entries()) {
        if (entry.wrong)
            fail(`${what}: frame ${entry.name}: ${entry.wrong} pixels differ from the sheet with the pivot on the sprite's position (drawn from ${entry.drawnAt}), first ${entry.first}`);
        if (k > 0) {
            const lasted = entry.at - shown[k - 1].at;
            if (Math.abs(lasted - frames[k - 1].duration) > slack)
                fail(`${what}: frame ${shown[k - 1].name} lasted ${lasted} ${unit}, not its ${frames[k - 1].duration}`);
        }
    }
}

const server = await serveSite(site);
const chromium = await launchBrowser('chromium');
try {
    for (const renderer of ['CANVAS', 'WEBGL']) {
        const what = `Phaser, ${renderer}`;
        const page = await openPage(chromium, server, 'phaser.html', what);
        let result;
        try {
            result = await playInPhaser(page, renderer);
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
        const keys = result.played.map((record) => record.key);
        if (keys.join() !== tags.map((tag) => tag.name).join()) fail(`${what}: the animations are ${keys.join(' ')}`);
        let drawn = 0;
        for (const [t, record] of result.played.entries()) {
            const tag = tags[t];
            if (!tag) break;
            const frames = tagFrames(tag);
            const held = record.frames.map((frame) => `${frame.name}:${frame.duration}`).join(' ');
            if (held !== frames.map((frame) => `${frame.name}:${frame.duration}`).join(' '))
                fail(`${what}: ${record.key} holds the frames ${held}, not the JSON's`);
            // Phaser derives it from the total, 180 / 3 as 1000 / (3 / 0.18).
            if (Math.abs(record.msPerFrame - frames[0].duration) > 1e-9) fail(`${what}: ${record.key} has ${record.msPerFrame} ms a frame, not ${frames[0].duration}`);
            checkRound(`${what}: ${record.key}`, record.shown, frames, 0);
            drawn += record.shown.length;
        }
        console.log(`${what}: ${result.played.length} animations played, ${drawn} frames drawn`);
    }

    for (const preference of ['webgl', 'canvas']) {
        const what = `PixiJS, ${preference}`;
        const page = await openPage(chromium, server, 'pixi.html', what);
        let result;
        try {
            result = await playInPixi(page, preference, pixiRecipe);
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
        // The sheet as PixiJS took it: every frame where the JSON puts it,
        // its anchor the JSON's, every tag an animation of its frames.
        for (const [k, frame] of json.frames.entries()) {
            const rect = result.rects[frame.filename];
            const expected = [frame.frame.x, frame.frame.y, frame.frame.w, frame.frame.h];
            if (!rect || rect.frame.join() !== expected.join()) fail(`${what}: frame ${k} is cut at ${rect?.frame}, not ${expected}`);
            else if (rect.anchor.join() !== [frame.anchor.x, frame.anchor.y].join()) fail(`${what}: frame ${k}'s anchor is ${rect.anchor}`);
        }
        for (const tag of tags) {
            const names = tagFrames(tag).map((frame) => frame.name);
            if ((result.animations[tag.name] ?? []).join() !== names.join())
                fail(`${what}: sheet.animations.${tag.name} is ${result.animations[tag.name]}, not ${names}`);
        }
        if (Object.keys(result.animations).length !== tags.length) fail(`${what}: sheet.animations has ${Object.keys(result.animations).length} tags`);
        // The recipe's walk_3, played; PixiJS's clock carries fractions of a
        // frame, which may leave a change a step late or early.
        const walk = tags.find((tag) => tag.name === /animations\.(\w+)\.map/.exec(pixiRecipe)?.[1]);
        if (!walk) fail(`${what}: the recipe plays no tag of the sheet`);
        else checkRound(`${what}: the recipe's ${walk.name}`, result.recipeRun.shown, tagFrames(walk), STEP_MS);
        for (const run of result.tagRuns) {
            const frames = tagFrames(tags.find((tag) => tag.name === run.tag));
            const label = `${run.doubled ? 'the --scale 2 sheet: ' : ''}new AnimatedSprite(sheet.animations.${run.tag})`;
            checkRound(`${what}: ${label}`, run.shown, frames.map((frame) => ({ ...frame, duration: 1 })), 0, 'ticks');
        }
        console.log(`${what}: the recipe's animation played and ${PIXI_TAGS.length} tags of both sheets drawn`);
    }
} finally {
    await chromium.close();
    server.stop();
}

rmSync(site, { recursive: true, force: true });
if (failures) process.exit(1);
console.log('the sheet of animations plays in Phaser and PixiJS as the JSON says');
