// The browser build's sizes, start-up and frame cost, in Debian's headless
// Chromium (bench/web.sh runs it; needs build-web/ with the minimal page).
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { launchChromium } from '../../tests/web/chromium.mjs';
import { serve } from '../../tests/web/serve.mjs';

const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
const web = process.env.TUMBLETOP_WEB_DIR || path.join(root, 'build-web');
const runs = Number(process.env.RUNS || 5);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const mb = (n) => (n / 1e6).toFixed(2);

// Download size: what a first visit fetches, gzipped as a server would send it.
console.log('file          MB   gzipped MB');
let total = 0;
for (const f of ['index.html', 'index.js', 'index.wasm', 'index.data']) {
  const bytes = fs.readFileSync(path.join(web, f));
  const gz = zlib.gzipSync(bytes, { level: 9 }).length;
  total += gz;
  console.log(`${f.padEnd(12)} ${mb(bytes.length).padStart(6)} ${mb(gz).padStart(8)}`);
}
console.log(`total (gzipped) ${mb(total)} MB (goal 12)`);

const server = await serve(web);
const browser = await launchChromium();

// Navigation to the first frame shown (performance.now() counts from the navigation), from a cold cache.
// A return visit loads the same page again in the same browser (its service
// worker's cache and the browser's compiled code at hand).
async function firstFrame(url, { returning = false } = {}) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setCacheEnabled(returning);
  await page.setViewport({ width: 1280, height: 800 });
  const load = async () => {
    await page.goto(url);
    await page.waitForFunction('window.tumbletopFirstFrame', { timeout: 60000 });
    return page.evaluate(() => window.tumbletopFirstFrame);
  };
  let ms = await load();
  if (returning) {
    await page.evaluate(() => navigator.serviceWorker && navigator.serviceWorker.ready);
    await new Promise((r) => setTimeout(r, 500));
    ms = await load();
  }
  await context.close();
  return ms;
}
// One unmeasured load of each first: the server compresses each file once.
for (const url of [server.url + 'minimal/', server.url]) await firstFrame(url);
const times = { minimal: [], title: [], menu: [], 'title, return visit': [] };
for (let i = 0; i < runs; i++) {
  times.minimal.push(await firstFrame(server.url + 'minimal/'));
  times.title.push(await firstFrame(server.url));
  times.menu.push(await firstFrame(server.url + '?scene=MainMenu'));
  times['title, return visit'].push(await firstFrame(server.url, { returning: true }));
}
const base = median(times.minimal);
console.log(`\nnavigation -> first frame, median of ${runs} (cold cache, 127.0.0.1)`);
for (const [name, xs] of Object.entries(times)) {
  console.log(`${name.padEnd(20)} ${median(xs).toFixed(0).padStart(6)} ms  ${(median(xs) / base).toFixed(2)}x the minimal page`);
}

// Main-thread CPU per frame while a scene runs: the browser's task time over a few seconds, per animation frame.
async function frameCpu(scene) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 1280, height: 800 });
  await page.goto(`${server.url}?scene=${scene}&seed=7`);
  await page.waitForFunction('window.tumbletopFirstFrame', { timeout: 60000 });
  await new Promise((r) => setTimeout(r, 1000));
  const cdp = await page.createCDPSession();
  await cdp.send('Performance.enable');
  const metric = async (name) => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === name).value;
  await page.evaluate(() => { window.frames_ = 0; (function f() { window.frames_++; requestAnimationFrame(f); })(); });
  const t0 = await metric('TaskDuration');
  await new Promise((r) => setTimeout(r, 3000));
  const t1 = await metric('TaskDuration');
  const frames = await page.evaluate(() => window.frames_);
  await context.close();
  return { ms: ((t1 - t0) * 1000) / frames, frames };
}
console.log('\nmain-thread CPU per display frame (3 s)');
for (const scene of ['MainMenu', 'Game3_AirHockey', 'Game11_Paint']) {
  const { ms, frames } = await frameCpu(scene);
  console.log(`${scene.padEnd(16)} ${ms.toFixed(2).padStart(6)} ms over ${frames} frames`);
}
await browser.close();
await server.close();
