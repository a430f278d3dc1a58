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
// root, where Chromium refuses it.
export async function launchBrowser(name) {
    const profile = mkdtempSync(join(tmpdir(), `quaderna-${name}-`));
    let browser;
    if (name === 'firefox') {
        browser = await puppeteer.launch({
            browser: 'firefox',
            protocol: 'webDriverBiDi',
            executablePath: BROWSERS.firefox,
            headless: true,
            userDataDir: profile,
            // The downloads panel would take the focus from the page, and a
            // page without it may not go full screen.
            extraPrefsFirefox: { 'browser.download.alwaysOpenPanel': false },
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
        async close() {
            await browser.close().catch(() => {});
            rmSync(profile, { recursive: true, force: true });
        },
    };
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
