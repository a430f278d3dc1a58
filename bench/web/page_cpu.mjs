// page_cpu.mjs SITE [SECONDS] -- what the editor's web page costs the processor.
//
// Serves SITE (tools/build-web.sh) and opens it in headless Chromium, then
// measures three spans of SECONDS (default 10) side by side in one run: a
// blank page, the editor idle on its editing screen, and the editor turning
// the sample house in the F3 preview. For each it prints the page's main
// thread busy time (Chromium's TaskDuration) and the processor time of all
// of Chromium's processes, both as seconds and as a share of one core, and
// how many times a second the page drew on its canvas.
//
//   node bench/web/page_cpu.mjs build-web/site
import { readFileSync, readdirSync } from 'node:fs';

import { launchBrowser, serveSite } from '../../tests/js/browser_page.mjs';

const [site, secondsArgument] = process.argv.slice(2);
if (!site) {
    console.error('usage: page_cpu.mjs SITE [SECONDS]');
    process.exit(2);
}
const SECONDS = Number(secondsArgument || 10);
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const TICKS_PER_SECOND = 100;  // USER_HZ on Linux

// User and system time of the process and all its descendants, in seconds.
function treeSeconds(root) {
    const parents = new Map();
    const ticks = new Map();
    for (const entry of readdirSync('/proc')) {
        if (!/^\d+$/.test(entry)) continue;
        let stat;
        try {
            stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
        } catch {
            continue;  // ended meanwhile
        }
        const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
        parents.set(Number(entry), Number(fields[1]));
        ticks.set(Number(entry), Number(fields[11]) + Number(fields[12]));
    }
    let total = 0;
    for (const [pid, value] of ticks) {
        for (let p = pid; p > 1; p = parents.get(p) ?? 0) {
            if (p === root) {
                total += value;
                break;
            }
        }
    }
    return total / TICKS_PER_SECOND;
}

// Counts the canvas's presents (putImageData calls), from each document's start.
function countPresents() {
    const put = CanvasRenderingContext2D.prototype.putImageData;
    let presents = 0;
    CanvasRenderingContext2D.prototype.putImageData = function (...args) {
        ++presents;
        return put.apply(this, args);
    };
    window.quadernaPresents = () => presents;
}

async function measure(page, pid, name) {
    const presents = () => page.evaluate(() => (window.quadernaPresents ? window.quadernaPresents() : 0));
    const presentsBefore = await presents();
    const taskBefore = (await page.metrics()).TaskDuration;
    const processBefore = treeSeconds(pid);
    await sleep(SECONDS * 1000);
    const task = (await page.metrics()).TaskDuration - taskBefore;
    const processes = treeSeconds(pid) - processBefore;
    const rate = (await presents()) - presentsBefore;
    const share = (value) => ((100 * value) / SECONDS).toFixed(1).padStart(5) + ' %';
    console.log(`${name.padEnd(34)} main thread ${task.toFixed(2).padStart(6)} s ${share(task)}` +
                `   all of Chromium ${processes.toFixed(2).padStart(6)} s ${share(processes)}` +
                `   ${(rate / SECONDS).toFixed(1).padStart(5)} presents/s`);
}

const server = await serveSite(site);
const chromium = await launchBrowser('chromium');
try {
    const pid = chromium.browser.process().pid;
    const page = await chromium.browser.newPage();
    await page.setViewport({ width: 960, height: 700 });
    await page.evaluateOnNewDocument(countPresents);
    console.log(`${SECONDS} s each, Chromium ${await chromium.browser.version()}`);
    await page.goto('about:blank');
    await sleep(3000);  // Chromium's own start settles
    await measure(page, pid, 'a blank page');
    await page.goto(server.url);
    await sleep(3000);  // the start-up fade
    await measure(page, pid, 'the editor, idle');
    // F1, the list (CAR, FIGURE, HOUSE, TREE), the house; then F3.
    for (const key of ['F1', 'Enter', 'ArrowDown', 'ArrowDown', 'Enter']) await page.keyboard.press(key);
    await sleep(2000);
    await page.keyboard.press('F3');
    await sleep(500);
    await measure(page, pid, 'the editor turning the house (F3)');
} finally {
    await chromium.close();
    server.stop();
}
