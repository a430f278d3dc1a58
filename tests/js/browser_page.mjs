// browser_page.mjs -- the editor's web page in Debian's Chromium and Firefox ESR,
// for the page's tests and its measurements: the site served on 127.0.0.1,
// a headless browser with a fresh profile driven through puppeteer-core
// (Chromium through its DevTools protocol, Firefox through WebDriver BiDi),
// and the canvas's place mapped to driver units.
import { spawn } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const require = createRequire(import.meta.url);
const puppeteer = require('puppeteer-core');

// The browsers the page is tested in, by name.
export const BROWSERS = {
    chromium: '/usr/bin/chromium',
    firefox: '/usr/bin/firefox-esr',
};

// Serves the folder site with Python's http.server on a free port of
// 127.0.0.1. Resolves to { url, stop }.
export function serveSite(site) {
    return new Promise((resolve, reject) => {
        const server = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', site], {
            stdio: ['ignore', 'pipe', 'pipe'],
        });
        let said = '';
        const timer = setTimeout(() => {
            server.kill();
            reject(new Error('the web server did not start: ' + said));
        }, 10000);
        server.stdout.on('data', (chunk) => {
            said += chunk;
            const port = /port (\d+)/.exec(said);
            if (port) {
                clearTimeout(timer);
                resolve({ url: `http://127.0.0.1:${port[1]}/`, stop: () => server.kill() });
            }
        });
        server.stderr.on('data', () => {});  // one line a request
        server.on('error', (error) => {
            clearTimeout(timer);
            reject(error);
        });
    });
}

// The headless browser of that name (a key of BROWSERS) with a profile of
// its own, removed by close(). Chromium's sandbox is left out only for
// root, where Chromium refuses it. With a downloads folder, the pages of
// newPage() save downloads there without asking: Chromium's through its
// browser context, Firefox's through its settings (Firefox ESR 140 has no
// WebDriver BiDi command for it).
export async function launchBrowser(name, downloads = null) {
    const profile = mkdtempSync(join(tmpdir(), `quaderna-${name}-`));
    let browser;
    if (name === 'firefox') {
        const prefs = {
            // The downloads panel would take the focus from the page, and a
            // page without it may not go full screen.
            'browser.download.alwaysOpenPanel': false,
        };
        if (downloads) {
            Object.assign(prefs, {
                'browser.download.folderList': 2,
                'browser.download.dir': downloads,
                'browser.download.useDownloadDir': true,
                'browser.download.always_ask_before_handling_new_types': false,
            });
        }
        browser = await puppeteer.launch({
            browser: 'firefox',
            protocol: 'webDriverBiDi',
            executablePath: BROWSERS.firefox,
            headless: true,
            userDataDir: profile,
            extraPrefsFirefox: prefs,
        });
    } else {
        const args = [
            '--disable-gpu',
            '--disable-quic',
            '--no-first-run',
            '--disable-background-networking',
            '--disable-component-update',
            '--disable-sync',
        ];
        if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
        browser = await puppeteer.launch({ executablePath: BROWSERS.chromium, headless: true, userDataDir: profile, args });
    }
    return {
        browser,
        async newPage() {
            if (name !== 'chromium' || !downloads) return browser.newPage();
            const context = await browser.createBrowserContext({
                downloadBehavior: { policy: 'allow', downloadPath: downloads },
            });
            return context.newPage();
        },
        async close() {
            await browser.close().catch(() => {});
            rmSync(profile, { recursive: true, force: true });
        },
    };
}

// page.setViewport, also in Firefox ESR 140: puppeteer-core sets the screen's
// orientation with the viewport, by a WebDriver BiDi command that Firefox
// has only from 141 on. The viewport itself is set by a command of its own,
// so that refusal alone is let pass, once the page has the size asked for.
export async function setViewport(page, viewport) {
    try {
        await page.setViewport(viewport);
        return;
    } catch (error) {
        if (!/unknown command emulation\.setScreenOrientationOverride/.test(error.message)) throw error;
    }
    const deadline = Date.now() + 10000;
    for (;;) {
        const [width, height, ratio] = await page.evaluate(() => [innerWidth, innerHeight, devicePixelRatio]);
        if (width === viewport.width && height === viewport.height && ratio === (viewport.deviceScaleFactor || 1)) return;
        if (Date.now() > deadline) throw new Error(`the page did not take the viewport ${JSON.stringify(viewport)}`);
        await new Promise((resolve) => setTimeout(resolve, 20));
    }
}

export function browserInstalled(name) {
    return name in BROWSERS && existsSync(BROWSERS[name]);
}

// Where driver unit (x, y) lies on the page, in CSS pixels: the middle of
// the unit on the image, which the canvas element shows at the largest
// scale that fits, centred (object-fit: contain).
export async function pagePointOfDriver(page, x, y) {
    const box = await page.evaluate(() => {
        const r = document.getElementById('screen').getBoundingClientRect();
        return { left: r.left, top: r.top, width: r.width, height: r.height };
    });
    const scale = Math.min(box.width / 320, box.height / 200);
    const left = box.left + (box.width - 320 * scale) / 2;
    const top = box.top + (box.height - 200 * scale) / 2;
    return { x: left + ((x + 0.5) * scale) / 2, y: top + (y + 0.5) * scale };
}
