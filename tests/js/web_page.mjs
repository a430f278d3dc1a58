// web_page.mjs BROWSER QUADERNA FONT SAMPLES SITE -- the editor on its web page,
// driven in a headless browser, against the scripted display.
//
// BROWSER is chromium or firefox (Debian's Firefox ESR), QUADERNA the native
// editor, FONT its font file, SAMPLES the folder of sample objects, SITE the
// built site (tools/build-web.sh). The page gets the same keys and clicks as
// a script gives `quaderna --script` in a folder with the same files, and at
// each step the canvas must equal the script's snap with the pointer, pixel
// for pixel. Between them the steps cover the start-up screen after the
// fade, the screen's pixels as whole blocks of device pixels at three window
// sizes and device pixel ratios (and a fraction only in a window too small
// for that), a new object with a cell set by a click, the title naming the
// cell under the pointer, the click undone with Ctrl+Z and redone with
// Ctrl+Shift+Z, F5's palette editor (and that F5 keeps the page), the
// page's title as the display's, a save that survives a reload
// and loads again with F1, a file put into DATA/ by "Open .3MP…" and taken
// out by "Download", clicks on the edges of a menu label in exact driver
// units, Alt+Enter's full screen, F3's preview turning until a key, and the
// end. Every key the editor uses must have the browser's default
// suppressed, and no other, and the page must load nothing from outside
// the site.
//
// Exits 0 when every step passed, 1 at the first that failed (its screens
// are kept as PNG files, named in the message), 77 when the site or the
// browser is missing.
import { spawnSync } from 'node:child_process';
import { copyFileSync, existsSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import { BROWSERS, browserInstalled, launchBrowser, pagePointOfDriver, serveSite, setViewport } from './browser_page.mjs';

const [browserName, quaderna, font, samples, site] = process.argv.slice(2);
if (!site || !(browserName in BROWSERS)) {
    console.error(`usage: web_page.mjs ${Object.keys(BROWSERS).join('|')} QUADERNA FONT SAMPLES SITE`);
    process.exit(2);
}
if (!existsSync(join(site, 'index.html')) || !existsSync(join(site, 'quaderna.wasm'))) {
    console.log(`skipped: no site in ${site} (tools/build-web.sh builds it)`);
    process.exit(77);
}
if (!browserInstalled(browserName)) {
    console.log(`skipped: ${BROWSERS[browserName]} is not installed`);
    process.exit(77);
}

const work = mkdtempSync(join(tmpdir(), 'quaderna-web-'));
const SCREEN_TIMEOUT_MS = 15000;
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// --- The scripted display ----------------------------------------------------

// A working folder with the font and DATA/ holding the samples and extra
// files ({ name: bytes }).
function workingFolder(name, extra = {}) {
    const folder = join(work, name);
    mkdirSync(join(folder, 'DATA'), { recursive: true });
    copyFileSync(font, join(folder, 'QUADERNA.BFT'));
    for (const sample of readdirSync(samples)) copyFileSync(join(samples, sample), join(folder, 'DATA', sample));
    for (const [file, bytes] of Object.entries(extra)) writeFileSync(join(folder, 'DATA', file), bytes);
    return folder;
}

function runScript(folder, lines) {
    writeFileSync(join(folder, 'script.txt'), lines.join('\n') + '\n');
    const run = spawnSync(quaderna, ['--script', 'script.txt'], { cwd: folder, encoding: 'utf8', timeout: 60000 });
    if (run.status !== 0) throw new Error(`quaderna --script in ${folder} ended with ${run.status}: ${run.stderr}`);
}

// --- The page ------------------------------------------------------------------

// The keys the test presses, each with whether the page suppressed the
// browser's default action for it. Filled from the page across reloads.
const keysSeen = [];

async function preparePage(page) {
    await page.exposeFunction('quadernaTestKey', (key, prevented) => keysSeen.push({ key, prevented }));
    // Registered first, but it reads defaultPrevented once the event has
    // been through every listener.
    await page.evaluateOnNewDocument(() => {
        window.addEventListener('keydown', (event) => {
            setTimeout(() => window.quadernaTestKey(event.key, event.defaultPrevented), 0);
        });
    });
}

// Decodes a snap (an indexed PNG) to RGBA in the page, as it is (no colour
// conversion), and keeps it there for the comparisons of sameAsSnap.
async function holdSnap(page, file) {
    await page.evaluate(async (base64) => {
        const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
        const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }), {
            colorSpaceConversion: 'none',
            premultiplyAlpha: 'none',
        });
        const context = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d');
        context.drawImage(bitmap, 0, 0);
        window.quadernaTestSnap = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
    }, readFileSync(file).toString('base64'));
}

// The pixels where the canvas differs from the snap held: how many, and the
// first of them (-1 for none), compared in the page.
function differingFromSnap(page) {
    return page.evaluate(() => {
        const canvas = document.getElementById('screen');
        const shown = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
        const snap = window.quadernaTestSnap;
        let count = 0;
        let first = -1;
        for (let p = 0; p < 320 * 200; ++p) {
            const i = 4 * p;
            if (shown[i] === snap[i] && shown[i + 1] === snap[i + 1] && shown[i + 2] === snap[i + 2]) continue;
            if (count++ === 0) first = p;
        }
        return { count, first };
    });
}

async function keepCanvas(page, name) {
    const png = await page.evaluate(() => document.getElementById('screen').toDataURL('image/png'));
    const file = join(work, name);
    writeFileSync(file, Buffer.from(png.split(',')[1], 'base64'));
    return file;
}

// Waits until the canvas shows the snap; the program may still be working
// on the input before.
async function expectScreen(page, snap, what) {
    await holdSnap(page, snap);
    const deadline = Date.now() + SCREEN_TIMEOUT_MS;
    for (;;) {
        const differing = await differingFromSnap(page);
        if (differing.count === 0) return;
        if (Date.now() > deadline) {
            const kept = await keepCanvas(page, `page-${what.replace(/\W+/g, '-')}.png`);
            const p = differing.first;
            throw new Error(`${what}: ${differing.count} pixels differ from ${snap}, the first at (${p % 320}, ` +
                            `${Math.floor(p / 320)}); the page showed ${kept}`);
        }
        await sleep(50);
    }
}

// The page's title follows the display's, as the window's does: the same
// as the scripted display reports in its state.
async function expectTitle(page, stateFile) {
    const title = JSON.parse(readFileSync(stateFile, 'utf8')).title;
    await waitFor(`the title "${title}" (it is "${await page.title()}")`, async () => (await page.title()) === title);
}

async function press(page, ...keys) {
    for (const key of keys) await page.keyboard.press(key);
}

async function click(page, x, y) {
    const point = await pagePointOfDriver(page, x, y);
    await page.mouse.click(point.x, point.y);
}

async function waitFor(what, test, timeout = SCREEN_TIMEOUT_MS) {
    const deadline = Date.now() + timeout;
    while (!(await test())) {
        if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
        await sleep(50);
    }
}

function check(condition, message) {
    if (!condition) throw new Error(message);
}

// --- The screen's scaling -------------------------------------------------------

// The window sizes the scaling is checked at, in CSS pixels with their
// device pixel ratio: 1100 x 800 has room for 3.4 device pixels a pixel, a
// ratio of 1.5 puts the image on fractions of CSS pixels, and at a ratio of 2
// the largest whole factor is 5, where CSS pixels alone would give 4.
const EVEN_VIEWPORTS = [
    { width: 1100, height: 800, deviceScaleFactor: 1 },
    { width: 1000, height: 700, deviceScaleFactor: 1.5 },
    { width: 800, height: 600, deviceScaleFactor: 2 },
];
const SMALL_VIEWPORT = { width: 300, height: 240, deviceScaleFactor: 1 };
const WALK_VIEWPORT = { width: 960, height: 700, deviceScaleFactor: 1 };

// The screen's area (the canvas and its letterbox) and the canvas, in
// device pixels, with the page's device pixel ratio.
function screenGeometry(page) {
    return page.evaluate(() => {
        const ratio = window.devicePixelRatio;
        const inDevicePixels = (r) => ({
            left: r.left * ratio,
            top: r.top * ratio,
            width: r.width * ratio,
            height: r.height * ratio,
        });
        return {
            ratio,
            area: inDevicePixels(document.getElementById('screen-area').getBoundingClientRect()),
            canvas: inDevicePixels(document.getElementById('screen').getBoundingClientRect()),
        };
    });
}

const whole = (value) => Math.abs(value - Math.round(value)) < 0.01;

// The largest whole number of device pixels a pixel that fits the area's
// whole device pixels, 0 when not even one does.
function wholeFactor(area) {
    const width = Math.floor(area.left + area.width + 0.01) - Math.ceil(area.left - 0.01);
    const height = Math.floor(area.top + area.height + 0.01) - Math.ceil(area.top - 0.01);
    return Math.floor(Math.min(width / 320, height / 200));
}

// Sets the viewport and waits for the canvas to be placed for it: a whole
// factor's size on whole device pixels, centred in the area to a device pixel.
async function placedAt(page, viewport) {
    await setViewport(page, viewport);
    let geometry = null;
    const placed = () => {
        const { area, canvas } = geometry;
        const factor = wholeFactor(area);
        return geometry.ratio === viewport.deviceScaleFactor && factor >= 1 && whole(canvas.left) &&
               whole(canvas.top) && Math.abs(canvas.width - 320 * factor) < 0.01 &&
               Math.abs(canvas.height - 200 * factor) < 0.01 &&
               Math.abs(canvas.left + canvas.width / 2 - (area.left + area.width / 2)) <= 1 &&
               Math.abs(canvas.top + canvas.height / 2 - (area.top + area.height / 2)) <= 1;
    };
    try {
        await waitFor('the screen placed', async () => {
            geometry = await screenGeometry(page);
            return placed();
        });
    } catch (error) {
        throw new Error(`${error.message} for ${JSON.stringify(viewport)}: in device pixels ${JSON.stringify(geometry)}`);
    }
    return geometry;
}

// Takes a screenshot of the page in device pixels and compares it with the
// canvas: every pixel of the canvas must be a block of factor x factor
// device pixels of its colour at the canvas's place, and the rest of the
// area black. A browser may blend a device pixel beside an edge that lies
// on a fraction of a CSS pixel (the bar's end, the image's sides at a ratio
// of 1.5) with what is beyond: those pixels are left out of the letterbox.
async function checkEvenPixels(page, geometry) {
    const factor = wholeFactor(geometry.area);
    const shot = await page.screenshot({ encoding: 'base64' });
    const found = await page.evaluate(async (base64, place, factor) => {
        const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
        const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }), {
            colorSpaceConversion: 'none',
            premultiplyAlpha: 'none',
        });
        const context = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d');
        context.drawImage(bitmap, 0, 0);
        const seen = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
        const canvas = document.getElementById('screen');
        const screen = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
        const result = { size: [bitmap.width, bitmap.height], image: 0, letterbox: 0, first: null };
        for (let y = place.areaTop; y < place.areaBottom; ++y) {
            for (let x = place.areaLeft; x < place.areaRight; ++x) {
                const s = 4 * (y * bitmap.width + x);
                const inImage = x >= place.left && x < place.left + 320 * factor && y >= place.top &&
                                y < place.top + 200 * factor;
                let differs;
                if (inImage) {
                    const p = 4 * (Math.floor((y - place.top) / factor) * 320 + Math.floor((x - place.left) / factor));
                    differs = seen[s] !== screen[p] || seen[s + 1] !== screen[p + 1] || seen[s + 2] !== screen[p + 2];
                } else {
                    differs = seen[s] !== 0 || seen[s + 1] !== 0 || seen[s + 2] !== 0;
                }
                const areaEdge = x === place.areaLeft || y === place.areaTop || x === place.areaRight - 1 ||
                                 y === place.areaBottom - 1;
                const besideImage = x >= place.left - 1 && x <= place.left + 320 * factor && y >= place.top - 1 &&
                                    y <= place.top + 200 * factor;
                if (!differs || (!inImage && (areaEdge || besideImage))) continue;
                if (inImage) ++result.image;
                else ++result.letterbox;
                if (!result.first) result.first = [x, y, seen[s], seen[s + 1], seen[s + 2]];
            }
        }
        return result;
    }, shot, {
        left: Math.round(geometry.canvas.left),
        top: Math.round(geometry.canvas.top),
        areaLeft: Math.ceil(geometry.area.left - 0.01),
        areaTop: Math.ceil(geometry.area.top - 0.01),
        areaRight: Math.floor(geometry.area.left + geometry.area.width + 0.01),
        areaBottom: Math.floor(geometry.area.top + geometry.area.height + 0.01),
    }, factor);
    check(found.image === 0 && found.letterbox === 0,
          `at ${geometry.ratio} device pixels a CSS pixel, scaled by ${factor}: ${found.image} device pixels of ` +
          `the image and ${found.letterbox} of the letterbox differ, the first ${JSON.stringify(found.first)} ` +
          `in a screenshot of ${found.size.join(' x ')}`);
}

// --- The steps -------------------------------------------------------------------

const A = workingFolder('a');
const sessionA = [
    'wait 1', 'snap startup.png pointer',
    'key F4', 'type 8', 'key ENTER', 'type 8', 'key ENTER', 'snap setup.png pointer',
    'click 378 16', 'snap cell.png pointer', 'state cell.json',
    'mouse 389 26 0', 'state over.json', 'mouse 100 100 0', 'state off.json', 'mouse 378 16 0',
    'key CTRL+Z', 'snap undone.png pointer', 'key CTRL+Y', 'snap redone.png pointer',
    'key F5', 'snap palette.png pointer',
    'key ESC', 'snap editing.png pointer',
    'key F2', 'key ENTER', 'key ESC', 'snap saved.png pointer',
];
runScript(A, sessionA);
const snapA = (name) => join(A, name);
const uploaded = readFileSync(join(samples, 'CAR.3MP'));
const uploadFile = join(work, 'AA.3MP');
writeFileSync(uploadFile, uploaded);
const notesFile = join(work, 'notes.txt');
writeFileSync(notesFile, uploaded);

const server = await serveSite(site);
const downloads = join(work, 'downloads');
mkdirSync(downloads);
const launched = await launchBrowser(browserName, downloads);
let B = null;
let failed = false;

async function step(name, body) {
    if (failed) return;
    try {
        await body();
        console.log(`ok - ${name}`);
    } catch (error) {
        failed = true;
        console.log(`FAILED - ${name}: ${error.message}`);
    }
}

try {
    console.log(`# in ${await launched.browser.version()}`);
    const page = await launched.newPage();
    await setViewport(page, WALK_VIEWPORT);
    await preparePage(page);
    let navigations = 0;
    page.on('framenavigated', (frame) => {
        if (frame === page.mainFrame()) ++navigations;
    });
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    const elsewhere = [];  // requests that leave the site
    page.on('request', (request) => {
        const url = request.url();
        if (!url.startsWith(server.url) && !url.startsWith('data:') && !url.startsWith('blob:')) elsewhere.push(url);
    });

    await step('the start-up screen after the fade, under the title "Quaderna"', async () => {
        await page.goto(server.url);
        await expectScreen(page, snapA('startup.png'), 'the start-up screen');
        check((await page.title()) === 'Quaderna', `the title is "${await page.title()}"`);
    });

    await step('each pixel of the screen is a whole block of device pixels, the largest that fits, letterboxed', async () => {
        for (const viewport of EVEN_VIEWPORTS) await checkEvenPixels(page, await placedAt(page, viewport));
    });

    await step('only a window too small for one device pixel a pixel shrinks the screen, to the largest fit', async () => {
        await setViewport(page, SMALL_VIEWPORT);
        await waitFor('the screen in a small window', async () => {
            const { area, canvas } = await screenGeometry(page);
            const fit = Math.min(area.width / 320, area.height / 200);
            return fit < 1 && Math.abs(canvas.width - 320 * fit) <= 1 && Math.abs(canvas.height - 200 * fit) <= 1 &&
                   canvas.left >= area.left - 0.01 && canvas.top >= area.top - 0.01;
        });
        await placedAt(page, WALK_VIEWPORT);
        await expectScreen(page, snapA('startup.png'), 'the start-up screen at the walk-through\'s size');
    });

    await step('a new object (F4, 8 x 8) with a cell set by a mouse click', async () => {
        await press(page, 'F4', '8', 'Enter', '8', 'Enter');
        await expectScreen(page, snapA('setup.png'), 'the new object');
        await click(page, 378, 16);
        await expectScreen(page, snapA('cell.png'), 'the cell set by a click');
        await expectTitle(page, snapA('cell.json'));
    });

    await step('the title names the floor-view cell under the pointer, and nothing of it elsewhere', async () => {
        const moveTo = async (x, y) => {
            const point = await pagePointOfDriver(page, x, y);
            await page.mouse.move(point.x, point.y);
        };
        await moveTo(389, 26);
        await expectTitle(page, snapA('over.json'));
        check((await page.title()) === 'new object * \u2014 3, 5, floor 0 \u2014 Quaderna',
              `over cell (3, 5) the title is "${await page.title()}"`);
        await moveTo(100, 100);
        await expectTitle(page, snapA('off.json'));
        check((await page.title()) === 'new object * \u2014 Quaderna', `off the floor view the title is "${await page.title()}"`);
        await moveTo(378, 16);
    });

    await step('Ctrl+Z undoes the click, Ctrl+Shift+Z redoes it', async () => {
        const withKeys = async (modifiers, key) => {
            for (const modifier of modifiers) await page.keyboard.down(modifier);
            await page.keyboard.press(key);
            for (const modifier of modifiers.reverse()) await page.keyboard.up(modifier);
        };
        await withKeys(['Control'], 'z');
        await expectScreen(page, snapA('undone.png'), 'the click undone');
        await withKeys(['Control', 'Shift'], 'Z');
        await expectScreen(page, snapA('redone.png'), 'the click redone');
    });

    await step("F5's palette editor, and F5 leaves the page where it is", async () => {
        await page.evaluate(() => { window.quadernaTestMark = 'still here'; });
        const before = navigations;
        await press(page, 'F5');
        await expectScreen(page, snapA('palette.png'), 'the palette editor');
        check(navigations === before, 'F5 navigated');
        check((await page.evaluate(() => window.quadernaTestMark)) === 'still here', 'F5 reloaded the page');
        await press(page, 'Escape');
        await expectScreen(page, snapA('editing.png'), 'the editing screen after the palette editor');
    });

    await step('F2 saves, the page stores DATA/ and Download gives the file the scripted display wrote', async () => {
        await press(page, 'F2', 'Enter');
        await waitFor('Download to offer NONAME.3MP', () =>
            page.$eval('#download', (b) => !b.disabled && b.title === 'Download NONAME.3MP'));
        await press(page, 'Escape');
        await expectScreen(page, snapA('saved.png'), 'the editing screen after the save');
        await page.evaluate(() => window.quadernaPage.whenStored());
        await page.click('#download');
        const file = join(downloads, 'NONAME.3MP');
        await waitFor('the download', () => existsSync(file));
        await waitFor('the whole download', () => readFileSync(file).length === readFileSync(join(A, 'DATA', 'NONAME.3MP')).length);
        check(readFileSync(file).equals(readFileSync(join(A, 'DATA', 'NONAME.3MP'))),
              'the downloaded file differs from the one the scripted display saved');
    });

    await step('"Open .3MP…" copies a file into DATA/, and refuses one of another name', async () => {
        // The button opens the file dialog. Firefox ESR 140 does not report
        // its dialogs through WebDriver BiDi (later versions do): there the
        // file goes into the page's file input as the dialog would put it.
        let dialogsReported = true;
        const choose = async (file) => {
            if (dialogsReported) {
                try {
                    const [chooser] = await Promise.all([page.waitForFileChooser({ timeout: 5000 }), page.click('#open')]);
                    await chooser.accept([file]);
                    return;
                } catch (error) {
                    if (browserName !== 'firefox' || !/Waiting for `FileChooser` failed/.test(error.message)) throw error;
                    dialogsReported = false;
                }
            }
            await (await page.$('#open-file')).uploadFile(file);
        };
        await choose(notesFile);
        await waitFor('the page to refuse notes.txt', () =>
            page.$eval('#status', (s) => s.textContent.startsWith('Only a file named like NAME.3MP can be opened')));
        await choose(uploadFile);
        await waitFor('the page to take the file', () =>
            page.$eval('#status', (s) => s.textContent === 'AA.3MP is in DATA/ now: F1 lists it.'));
        await page.evaluate(() => window.quadernaPage.whenStored());
    });

    // The second session starts from the files the first left in the page.
    if (!failed) B = workingFolder('b', { 'NONAME.3MP': readFileSync(join(downloads, 'NONAME.3MP')), 'AA.3MP': uploaded });
    if (B) runScript(B, [
        'wait 1', 'snap startup.png pointer',
        'click 392 195', 'snap left-edge.png pointer',
        'click 393 189', 'snap top-edge.png pointer',
        'click 393 195', 'snap info.png pointer',
        'key ESC', 'snap after-info.png pointer',
        'key F1', 'key ENTER', 'key DOWN', 'key DOWN', 'key DOWN', 'key DOWN', 'key ENTER', 'snap noname.png pointer',
        'key F1', 'key ENTER', 'key ENTER', 'snap opened.png pointer', 'state opened.json',
        'key ESC', 'key ENTER',
    ]);
    const snapB = (name) => join(B, name);

    await step('after a reload the start-up screen again, and F12 stays the browser\'s', async () => {
        await page.reload();
        await expectScreen(page, snapB('startup.png'), 'the start-up screen after the reload');
        await press(page, 'F12');
    });

    await step('Alt+Enter switches the screen to full screen and back, as it switches the window', async () => {
        const fullScreen = () => page.evaluate(() => (document.fullscreenElement ? document.fullscreenElement.id : ''));
        const altEnter = async () => {
            await page.keyboard.down('Alt');
            await page.keyboard.press('Enter');
            await page.keyboard.up('Alt');
        };
        await altEnter();
        await waitFor('full screen', async () => (await fullScreen()) === 'screen-area');
        await altEnter();
        await waitFor('the page again', async () => (await fullScreen()) === '');
        await expectScreen(page, snapB('startup.png'), 'the screen after full screen');
    });

    await step('clicks on the edges of the F6 label count in exact driver units', async () => {
        // Strict bounds on the real column x / 2 and on y: 392 is column
        // 196.0, on the bound; 393 is 196.5, inside; row 189 is on the bound.
        await click(page, 392, 195);
        await sleep(300);
        await expectScreen(page, snapB('left-edge.png'), 'a click on the left bound');
        await click(page, 393, 189);
        await sleep(300);
        await expectScreen(page, snapB('top-edge.png'), 'a click on the upper bound');
        await click(page, 393, 195);
        await expectScreen(page, snapB('info.png'), 'the info screen');
        await press(page, 'Escape');
        await expectScreen(page, snapB('after-info.png'), 'the screen after the info screen');
    });

    await step('the saved object, reloaded from the browser\'s storage, loads again with F1', async () => {
        await press(page, 'F1', 'Enter', 'ArrowDown', 'ArrowDown', 'ArrowDown', 'ArrowDown', 'Enter');
        await expectScreen(page, snapB('noname.png'), 'the saved object loaded');
    });

    await step('the file opened into DATA/ loads with F1', async () => {
        await press(page, 'F1', 'Enter', 'Enter');
        await expectScreen(page, snapB('opened.png'), 'the opened file loaded');
        await expectTitle(page, snapB('opened.json'));
        await waitFor('Download to offer AA.3MP', () => page.$eval('#download', (b) => b.title === 'Download AA.3MP'));
    });

    await step('F3 turns the preview frame after frame until a key, and the screen then keeps still', async () => {
        const digest = () => page.evaluate(() => {
            const canvas = document.getElementById('screen');
            const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
            let hash = 2166136261;
            for (let i = 0; i < data.length; ++i) hash = Math.imul(hash ^ data[i], 16777619);
            return hash >>> 0;
        });
        const before = await digest();
        await press(page, 'F3');
        // At its pace, about 60 frames a second, ten take a sixth of a
        // second; a preview that turned only on the page's events or its
        // idle wake-up would take ten seconds.
        const frames = new Set([before]);
        await waitFor('ten frames of the preview within 2 s', async () => frames.add(await digest()).size > 10, 2000);
        await press(page, 'x');
        await sleep(300);
        const stopped = await digest();
        await sleep(1200);  // past the idle page's own wake-up
        check((await digest()) === stopped, 'the screen changed after the key that stopped the preview');
    });

    await step('yes in the quit dialog ends Quaderna, and the page says how to start again', async () => {
        await press(page, 'Escape', 'Enter');
        await waitFor('the end', () => page.$eval('#ended', (e) => !e.hidden));
        const text = await page.$eval('#ended', (e) => e.innerText);
        check(text.includes('Quaderna has ended.') && text.includes('reload the page'), `the page says: ${text}`);
        await press(page, 'a');  // the editor's keys are the browser's again
        await waitFor('the key after the end', () => keysSeen.length > 0 && keysSeen[keysSeen.length - 1].key === 'a');
    });

    await step('the browser\'s default is suppressed for each key the editor took, and only for those; nothing came from elsewhere', async () => {
        // Pressed, but not the editor's: F12, the modifiers alone, and the key
        // after the end.
        const afterEnd = keysSeen.length - 1;
        const editors = (k, i) => !['F12', 'Alt', 'Control', 'Shift'].includes(k.key) && i !== afterEnd;
        const wrong = keysSeen.filter((k, i) => k.prevented !== editors(k, i));
        check(keysSeen.length > 20 && wrong.length === 0, `keys: ${JSON.stringify(wrong)} of ${keysSeen.length}`);
        check(errors.length === 0, `the page threw: ${errors.join('; ')}`);
        check(elsewhere.length === 0, `the page fetched from elsewhere: ${elsewhere.join(' ')}`);
    });
} finally {
    await launched.close();
    server.stop();
    if (!failed) rmSync(work, { recursive: true, force: true });
}
if (failed) console.log(`the files of the failed run are in ${work}`);
process.exit(failed ? 1 : 0);
