// web_page_picture.mjs SITE OUT.png -- the picture of the web page in the README:
// the sample house loaded, four floors up, two colours up, the preview turned
// for a while, in headless Chromium at 960 x 660.
//
//   node docs/web_page_picture.mjs build-web/site docs/web-page.png
import { launchBrowser, serveSite } from '../tests/js/browser_page.mjs';

const [site, out] = process.argv.slice(2);
if (!out) {
    console.error('usage: web_page_picture.mjs SITE OUT.png');
    process.exit(2);
}
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const server = await serveSite(site);
const chromium = await launchBrowser('chromium');
try {
    const page = await chromium.browser.newPage();
    await page.setViewport({ width: 960, height: 660 });
    await page.goto(server.url);
    await sleep(2500);  // the start-up fade
    // F1, the list (CAR, FIGURE, HOUSE, TREE), the house.
    for (const key of ['F1', 'Enter', 'ArrowDown', 'ArrowDown', 'Enter']) await page.keyboard.press(key);
    await sleep(1500);
    for (const key of ['PageUp', 'PageUp', 'PageUp', 'PageUp', 'Home', 'Home', 'F3']) await page.keyboard.press(key);
    await sleep(1200);
    await page.keyboard.press('x');
    await sleep(500);
    await page.screenshot({ path: out });
} finally {
    await chromium.close();
    server.stop();
}
