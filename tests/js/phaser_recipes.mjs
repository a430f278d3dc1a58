// phaser_recipes.mjs README QDRTOOL SAMPLES -- the README's sprite recipes as
// written: the sheets made by its qdrtool lines, each Phaser recipe run in
// Phaser 3.90 and Phaser 4 (npm, pinned) in headless Chromium with the canvas
// and the WebGL renderer, the animation played and every frame it draws compared with the
// sheet's region, pixel for pixel, the pivot on the sprite's position; and
// the numbers of the Godot and LOVE recipes held to the sheet's JSON.
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';

import { browserInstalled, launchBrowser, serveSite } from './browser_page.mjs';
import { blocksAfter } from './readme_blocks.mjs';

const require = createRequire(import.meta.url);
const [readmePath, qdrtool, samples] = process.argv.slice(2);
if (!samples) {
    console.error('usage: node phaser_recipes.mjs README QDRTOOL SAMPLES');
    process.exit(2);
}
if (!browserInstalled('chromium')) {
    console.log('no Chromium: skipped');
    process.exit(77);
}

const readme = readFileSync(readmePath, 'utf8').split('\n');
let failures = 0;
function fail(message) {
    console.log('FAIL ' + message);
    ++failures;
}

// The README's sheets, made by its own qdrtool lines in a folder with the samples.
const site = mkdtempSync(join(tmpdir(), 'quaderna-recipes-'));
mkdirSync(join(site, 'DATA'));
for (const name of readdirSync(samples)) if (name.endsWith('.3MP')) copyFileSync(join(samples, name), join(site, 'DATA', name));
const examples = readme.slice(readme.findIndex((line) => line.includes('the qdrtool examples:')));
for (const line of examples.slice(examples.indexOf('```') + 1, examples.indexOf('```', examples.indexOf('```') + 1))) {
    const words = line.trim().split(/\s+/);
    const output = words[words.indexOf('-o') + 1] || '';
    if (words[0] === 'qdrtool' && words[1] === 'sheet' && output.endsWith('.png'))
        execFileSync(qdrtool, words.slice(1), { cwd: site });
}
// Phaser 3.90 and Phaser 4, each on a page of its own.
const VERSIONS = [
    ['3.90', 'phaser', 'index.html'],
    ['4', 'phaser4', 'index4.html'],
];
for (const [, module, page] of VERSIONS) {
    copyFileSync(join(dirname(require.resolve(module)), '..', 'dist', 'phaser.min.js'), join(site, `${module}.min.js`));
    writeFileSync(join(site, page), `<!doctype html><html><body style="margin:0"><script src="${module}.min.js"></script></body></html>\n`);
}

// Runs one recipe in the page: a game whose preload and create are the
// recipe's lines; then the animation plays for a while (the frames it shows
// are noted), and is stepped through frame by frame, each drawn frame
// compared with the sheet's region for it.
async function runRecipe(page, code, renderer, png) {
    const [preload, create] = code.split(/^\/\/ create.*$/m);
    return page.evaluate(
        async (preload, create, renderer, png) => {
            const warnings = [];
            const warn = console.warn;
            console.warn = (...words) => {
                warnings.push(words.join(' '));
                warn(...words);
            };
            const scene = await new Promise((resolve, reject) => {
                const game = new Phaser.Game({
                    type: Phaser[renderer],
                    width: 400,
                    height: 300,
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
                window.game = game;
            });
            const game = scene.game;
            if (renderer === 'WEBGL' && game.renderer.type !== Phaser.WEBGL) return { skipped: 'no WebGL' };
            const sprite = scene.children.list.find((child) => child.type === 'Sprite');
            const animation = sprite.anims.currentAnim;
            // Played: the frames shown over two turns (or five seconds, for
            // a slow machine, where a late update may skip a frame).
            const shown = [];
            await new Promise((resolve) => {
                const started = performance.now();
                const note = () => {
                    if (shown[shown.length - 1] !== sprite.frame.name) shown.push(sprite.frame.name);
                    if (shown.length > 2 * animation.frames.length || performance.now() - started > 5000) {
                        game.events.off('postrender', note);
                        resolve();
                    }
                };
                game.events.on('postrender', note);
            });
            sprite.anims.pause();

            const source = sprite.texture.getSourceImage();
            const sheet = new OffscreenCanvas(source.width, source.height).getContext('2d');
            const bitmap = await createImageBitmap(await (await fetch(png)).blob(), {
                premultiplyAlpha: 'none',
                colorSpaceConversion: 'none',
            });
            sheet.drawImage(bitmap, 0, 0);
            const sheetPixels = sheet.getImageData(0, 0, source.width, source.height).data;

            const frames = [];
            for (const animationFrame of animation.frames) {
                sprite.anims.setCurrentFrame(animationFrame);
                const image = await new Promise((resolve) => game.renderer.snapshot(resolve));
                const canvas = new OffscreenCanvas(400, 300).getContext('2d');
                canvas.drawImage(image, 0, 0);
                const drawn = canvas.getImageData(0, 0, 400, 300).data;
                const f = sprite.frame;
                const topLeft = sprite.getTopLeft();
                const left = Math.round(topLeft.x + f.x), top = Math.round(topLeft.y + f.y);
                let wrong = 0, first = '';
                for (let y = 0; y < 300; ++y)
                    for (let x = 0; x < 400; ++x) {
                        let expected = [255, 0, 255];
                        const fx = x - left, fy = y - top;
                        if (fx >= 0 && fy >= 0 && fx < f.cutWidth && fy < f.cutHeight) {
                            const p = 4 * ((f.cutY + fy) * source.width + f.cutX + fx);
                            if (sheetPixels[p + 3] === 255) expected = [sheetPixels[p], sheetPixels[p + 1], sheetPixels[p + 2]];
                            else if (sheetPixels[p + 3] !== 0) expected = null;
                        }
                        const q = 4 * (y * 400 + x);
                        const got = [drawn[q], drawn[q + 1], drawn[q + 2]];
                        if (expected && got.some((v, i) => v !== expected[i])) {
                            if (!wrong) first = `${x},${y}: ${got} for ${expected}`;
                            ++wrong;
                        }
                    }
                frames.push({ name: f.name, cutX: f.cutX, cutY: f.cutY, width: f.cutWidth, height: f.cutHeight, left, top, wrong, first });
            }
            return { warnings, shown, frames, names: animation.frames.map((a) => a.frame.name), x: sprite.x, y: sprite.y };
        },
        preload,
        create,
        renderer,
        png,
    );
}

const recipes = blocksAfter(readme, 'the Phaser recipes:', 'js');
if (recipes.length !== 3) fail(`the README has ${recipes.length} Phaser recipes, not 3`);
const server = await serveSite(site);
const chromium = await launchBrowser('chromium');
try {
    for (const [index, code] of recipes.entries()) {
        const png = /'([a-z_]+\.png)'/.exec(code)[1];
        const description = JSON.parse(readFileSync(join(site, png.replace('.png', '.json')), 'utf8'));
        for (const [version, , html] of VERSIONS) {
            for (const renderer of ['CANVAS', 'WEBGL']) {
                const what = `recipe ${index + 1} (${png}), Phaser ${version}, ${renderer}`;
                const page = await chromium.browser.newPage();
                page.on('pageerror', (error) => fail(`${what}: ${error.message}`));
                await page.goto(server.url + html, { waitUntil: 'load' });
                let result;
                try {
                    result = await runRecipe(page, code, renderer, png);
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
                const count = description.frames.length;
                if (result.frames.length !== count) fail(`${what}: the animation has ${result.frames.length} frames, not ${count}`);
                // Played forwards through every direction.
                const steps = result.shown.slice(1).map((name, i) => (result.names.indexOf(name) - result.names.indexOf(result.shown[i]) + count) % count);
                if (new Set(result.shown).size !== count || steps.some((step) => step < 1 || step > count / 2))
                    fail(`${what}: the animation played ${result.shown.join(' ')}`);
                for (const [k, frame] of result.frames.entries()) {
                    const rect = description.frames[k].frame;
                    if (frame.cutX !== rect.x || frame.cutY !== rect.y || frame.width !== rect.w || frame.height !== rect.h)
                        fail(`${what}: frame ${k} is cut at ${frame.cutX},${frame.cutY} ${frame.width} x ${frame.height}, not the JSON's ${JSON.stringify(rect)}`);
                    if (frame.wrong) fail(`${what}: frame ${k}: ${frame.wrong} pixels differ from the sheet, first ${frame.first}`);
                    const pivot = description.frames[k].pivotPixel;
                    if (frame.left + pivot.x !== result.x || frame.top + pivot.y !== result.y)
                        fail(`${what}: frame ${k}'s pivot lies at ${frame.left + pivot.x},${frame.top + pivot.y}, not on the sprite's ${result.x},${result.y}`);
                }
                console.log(`${what}: ${result.frames.length} frames played and drawn`);
            }
        }
    }
} finally {
    await chromium.close();
    server.stop();
}

// Godot: hframes split the texture evenly, and the offset puts the pivot on the node.
const godot = blocksAfter(readme, 'the Godot recipe:', 'gdscript')[0];
{
    const png = /res:\/\/([a-z_]+\.png)/.exec(godot)[1];
    const description = JSON.parse(readFileSync(join(site, png.replace('.png', '.json')), 'utf8'));
    const hframes = Number(/hframes = (\d+)/.exec(godot)[1]);
    const shownFrame = Number(/\.frame = (\d+)\s*# .* (\d+) degrees/.exec(godot)[1]);
    const degrees = Number(/\.frame = (\d+)\s*# .* (\d+) degrees/.exec(godot)[2]);
    const [ox, oy] = /offset = Vector2\((-?\d+), (-?\d+)\)/.exec(godot).slice(1).map(Number);
    const frames = description.frames;
    if (hframes !== frames.length) fail(`Godot: hframes ${hframes} for ${frames.length} frames`);
    frames.forEach((f, k) => {
        const w = description.meta.size.w / hframes;
        if (f.frame.x !== k * w || f.frame.y !== 0 || f.frame.w !== w || f.frame.h !== description.meta.size.h)
            fail(`Godot: frame ${k} lies at ${JSON.stringify(f.frame)}, not where hframes = ${hframes} cuts it`);
        if (-ox !== f.pivotPixel.x || -oy !== f.pivotPixel.y) fail(`Godot: the offset is not frame ${k}'s pivot`);
    });
    if (frames[shownFrame].angle !== degrees) fail(`Godot: frame ${shownFrame} shows ${frames[shownFrame].angle} degrees`);
    // Godot smooths textures by default, which blurs pixel art.
    if (!/\.texture_filter = CanvasItem\.TEXTURE_FILTER_NEAREST/.test(godot)) fail('Godot: the sprite does not take the nearest pixel');
}

// LOVE: one quad a frame, the draw's origin the pivot.
const love = blocksAfter(readme, 'the LOVE recipe:', 'lua')[0];
{
    const png = /newImage\("([a-z_]+\.png)"\)/.exec(love)[1];
    const description = JSON.parse(readFileSync(join(site, png.replace('.png', '.json')), 'utf8'));
    const [first, last] = /for k = (\d+), (\d+) do/.exec(love).slice(1).map(Number);
    const [step, y, w, h] = /newQuad\(k \* (\d+), (\d+), (\d+), (\d+),/.exec(love).slice(1).map(Number);
    const [ox, oy] = /draw\(sheet, frames\[d\], x, y, 0, 1, 1, (\d+), (\d+)\)/.exec(love).slice(1).map(Number);
    const frames = description.frames;
    if (first !== 0 || last !== frames.length - 1) fail(`LOVE: quads ${first}..${last} for ${frames.length} frames`);
    frames.forEach((f, k) => {
        if (f.frame.x !== k * step || f.frame.y !== y || f.frame.w !== w || f.frame.h !== h)
            fail(`LOVE: frame ${k} lies at ${JSON.stringify(f.frame)}, not at its quad`);
        if (ox !== f.pivotPixel.x || oy !== f.pivotPixel.y) fail(`LOVE: the origin is not frame ${k}'s pivot`);
    });
}

rmSync(site, { recursive: true, force: true });
if (failures) process.exit(1);
console.log('the README\'s sprite recipes work as written');
