// The browser build played in Debian's headless Chromium over the DevTools
// protocol, with real touch events, against the page served on 127.0.0.1.
// Each scene's picture is compared with the desktop's offscreen screenshot of
// the same scene after the same input (build/tumbletop --headless).
//   node --test tests/web/             (scripts/test-web.sh installs and runs it)
// Needs build-web/ (scripts/build-web.sh) and the native build/ beside it.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { PNG } from 'pngjs';
import { findChromium, launchChromium } from './chromium.mjs';
import { serve } from './serve.mjs';

const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
const webDir = process.env.TUMBLETOP_WEB_DIR || path.join(root, 'build-web');
const nativeGame = path.join(process.env.TUMBLETOP_NATIVE_BUILD || path.join(root, 'build'), 'tumbletop');
const shotsDir = process.env.TUMBLETOP_WEB_SHOTS || fs.mkdtempSync(path.join(os.tmpdir(), 'tumbletop-web-'));
const W = 1280, H = 800;

const chromium = findChromium();
const missing = !chromium ? 'no Chromium on PATH (set CHROMIUM)'
  : !fs.existsSync(path.join(webDir, 'index.wasm')) ? `no browser build in ${webDir} (scripts/build-web.sh)`
  : !fs.existsSync(nativeGame) ? `no desktop build at ${nativeGame}` : null;
if (missing) console.log(`browser tests skipped: ${missing}`);

let server, browser;
before(async () => {
  if (missing) return;
  server = await serve(webDir);
  browser = await launchChromium();
});
after(async () => {
  await browser?.close();
  await server?.close();
});

// --- the page --------------------------------------------------------------

async function openPage(query = '', { context = browser, width = W, height = H } = {}) {
  const page = await context.newPage();
  const seen = { console: [], requests: [], errors: [] };
  page.on('console', (m) => seen.console.push(m.text()));
  page.on('pageerror', (e) => seen.errors.push(e.message));
  page.on('request', (r) => seen.requests.push(r.url()));
  await page.setViewport({ width, height, hasTouch: true });
  await page.goto(server.url + query);
  await page.waitForFunction('window.tumbletopFirstFrame', { timeout: 30000 });
  page.seen = seen;
  page.cdp = await page.createCDPSession();
  return page;
}

const report = (page) => page.evaluate(() => JSON.parse(Module.ccall('tumbletop_web_report', 'string', [], [])));
const pause = (ms) => new Promise((r) => setTimeout(r, ms));

// Game positions are screen pixels from the bottom left, as the engine's are.
const point = ([x, y], id = 0) => ({ x, y: H - y, id, radiusX: 4, radiusY: 4, force: 1 });
async function touch(page, type, points) {
  await page.cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points.map((p, i) => point(p, i)) });
}
async function tap(page, at) {
  await touch(page, 'touchStart', [at]);
  await pause(120);
  await touch(page, 'touchEnd', []);
}
async function waitForScene(page, scene) {
  for (let i = 0; i < 100; i++) {
    if ((await report(page)).scene === scene) return;
    await pause(100);
  }
  assert.fail(`the page never showed ${scene}`);
}

// --- pictures --------------------------------------------------------------

async function pageShot(page, name) {
  const file = path.join(shotsDir, `web-${name}.png`);
  await page.screenshot({ path: file });
  return PNG.sync.read(fs.readFileSync(file));
}

// The desktop's offscreen picture of a scene after a script (script driver commands).
function desktopShot(name, scene, script = []) {
  const file = path.join(shotsDir, `desktop-${name}.png`);
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'tumbletop-data-'));
  execFileSync(nativeGame, ['--headless', '--seed', '7', '--data-dir', data, '--scene', scene, '--script', '-'],
    { input: [...script, `shot ${file}`, ''].join('\n'), stdio: ['pipe', 'ignore', 'inherit'], timeout: 60000 });
  fs.rmSync(data, { recursive: true, force: true });
  return PNG.sync.read(fs.readFileSync(file));
}

// The share of pixels (in a region, x y w h from the top left) whose every channel is within 16 levels.
function sameShare(a, b, [x0, y0, w, h] = [0, 0, W, H]) {
  assert.equal(a.width, b.width);
  assert.equal(a.height, b.height);
  let same = 0;
  for (let y = y0; y < y0 + h; y++) {
    for (let x = x0; x < x0 + w; x++) {
      const i = (y * a.width + x) * 4;
      if (Math.abs(a.data[i] - b.data[i]) <= 16 && Math.abs(a.data[i + 1] - b.data[i + 1]) <= 16 &&
          Math.abs(a.data[i + 2] - b.data[i + 2]) <= 16) same++;
    }
  }
  return same / (w * h);
}
function assertLooksLike(web, desktop, what, region) {
  const share = sameShare(web, desktop, region);
  assert.ok(share >= 0.98, `${what}: ${(100 * share).toFixed(2)} % of pixels match the desktop's (98 % needed)`);
}

// The same scene, started from the address as the desktop starts it with --scene, after `wait` seconds.
async function openScene(scene, wait = 1.0) {
  const page = await openPage(`?scene=${scene}&seed=7`);
  await waitForScene(page, scene);
  await pause(wait * 1000);
  return page;
}

// --- the tests -------------------------------------------------------------

test('the title, then a tap opens the menu; both look as on the desktop and nothing leaves the origin',
  { skip: missing || false, timeout: 120000 }, async () => {
    const page = await openPage();
    assert.equal(await page.title(), 'Tumbletop');
    assert.equal((await report(page)).scene, 'FirstScene');
    await pause(1000);
    assertLooksLike(await pageShot(page, 'title'), desktopShot('title', 'FirstScene', ['wait 1']), 'the title');

    await tap(page, [640, 400]);  // the play button
    await waitForScene(page, 'MainMenu');
    await pause(1000);
    assertLooksLike(await pageShot(page, 'menu'), desktopShot('menu', 'MainMenu', ['wait 1']), 'the menu');

    const origin = new URL(server.url).origin;
    const elsewhere = page.seen.requests.filter((u) => !u.startsWith(origin) && !u.startsWith('blob:') && !u.startsWith('data:'));
    assert.deepEqual(elsewhere, []);
    assert.deepEqual(page.seen.errors, []);
    await page.close();
  });

test('a tap on the menu opens find the differences, and a tap on a difference marks it',
  { skip: missing || false, timeout: 120000 }, async () => {
    const page = await openScene('MainMenu');
    await tap(page, [495, 255]);  // yes on the privacy notice a fresh start shows
    await pause(500);
    await tap(page, [190, 543]);  // the first game's button
    await waitForScene(page, 'Game1_Differences');
    await page.close();

    // Started alike (same seed, same picture), the desktop and the page find the same difference.
    const difference = [407, 389];  // the first area of the first picture, on the left
    const around = [407 - 60, H - 389 - 60, 120, 120];
    const game = await openScene('Game1_Differences');
    const before = await pageShot(game, 'differences');
    assertLooksLike(before, desktopShot('differences', 'Game1_Differences', ['wait 1']), 'find the differences');
    report(game);  // forget the sounds so far
    await tap(game, difference);
    await pause(1200);
    const found = await pageShot(game, 'differences-found');
    assert.ok(sameShare(before, found, around) < 0.9, 'the found difference is marked on the picture');
    const desktopFound = desktopShot('differences-found', 'Game1_Differences', ['wait 1', `tap ${difference.join(' ')}`, 'wait 1.1']);
    assertLooksLike(found, desktopFound, 'the marked difference');
    assert.ok(sameShare(found, desktopFound, around) >= 0.95, 'the mark looks as on the desktop');
    await game.close();
  });

test('two fingers on the xylophone play two notes at once', { skip: missing || false, timeout: 120000 }, async () => {
  const page = await openScene('Game2_Xilofono');
  assertLooksLike(await pageShot(page, 'xylophone'), desktopShot('xylophone', 'Game2_Xilofono', ['wait 1']), 'the xylophone');
  await report(page);
  await touch(page, 'touchStart', [[197, 351], [703, 351]]);  // the first and fifth keys together
  await pause(200);
  await touch(page, 'touchEnd', []);
  await pause(200);
  const sounds = (await report(page)).sounds;
  assert.equal(new Set(sounds).size, 2, `two different notes, heard: ${JSON.stringify(sounds)}`);
  await page.close();
});

test('a saved painting is still there after a reload, and is offered as a download',
  { skip: missing || false, timeout: 120000 }, async () => {
    const context = await browser.createBrowserContext();  // its own IndexedDB
    const page = await openPage('?scene=Game11_Paint&seed=7', { context });
    await waitForScene(page, 'Game11_Paint');
    await pause(500);
    // A stroke across the paper, then the save button.
    await touch(page, 'touchStart', [[500, 400]]);
    for (let x = 520; x <= 800; x += 20) { await touch(page, 'touchMove', [[x, 400 + (x - 500) / 4]]); await pause(16); }
    await touch(page, 'touchEnd', []);
    await pause(300);
    await tap(page, [1193, 138]);  // save
    const gallery = () => page.evaluate(() => { try { return FS.readdir('/stored/Gallery').filter((n) => n.endsWith('.png')); } catch (e) { return []; } });
    for (let i = 0; i < 50 && (await gallery()).length === 0; i++) await pause(100);
    const saved = await gallery();
    assert.equal(saved.length, 1, 'one painting saved');
    await page.waitForFunction(() => document.getElementById('download').style.display === 'block', { timeout: 5000 });
    assert.equal(await page.$eval('#download', (a) => a.download), saved[0]);
    // Written to IndexedDB before the reload (the page writes shortly after a change).
    await page.waitForFunction(() => (Module.storedWrites || 0) > 0, { timeout: 10000 });
    await page.reload();
    await page.waitForFunction('window.tumbletopFirstFrame', { timeout: 30000 });
    assert.deepEqual(await gallery(), saved);
    const size = await page.evaluate((n) => FS.stat('/stored/Gallery/' + n).size, saved[0]);
    assert.ok(size > 1000, `the painting's file is whole (${size} bytes)`);
    await context.close();
  });

test('after one visit the page starts with the network cut', { skip: missing || false, timeout: 120000 }, async () => {
  const context = await browser.createBrowserContext();
  const page = await openPage('', { context });
  // The service worker has cached the build once it controls the page.
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null || location.reload(), { timeout: 30000 });
  await page.waitForFunction('window.tumbletopFirstFrame', { timeout: 30000 });
  server.cut = true;
  try {
    const asked = server.requests.length;
    await page.reload();
    await page.waitForFunction('window.tumbletopFirstFrame', { timeout: 30000 });
    assert.equal((await report(page)).scene, 'FirstScene');
    assert.deepEqual(page.seen.errors, []);
    assert.ok(server.requests.length - asked <= 1, 'at most the service worker\'s own update check reached the server');
  } finally {
    server.cut = false;
    await context.close();
  }
});

test('the canvas fills the window in device pixels, follows a resize, and a portrait window asks to turn the device',
  { skip: missing || false, timeout: 120000 }, async () => {
    const page = await browser.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    await page.setViewport({ width: 844, height: 390, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
    await page.goto(server.url);
    await page.waitForFunction('window.tumbletopFirstFrame', { timeout: 30000 });
    const look = () => page.evaluate(() => ({
      canvas: [Module.canvas.width, Module.canvas.height],
      turn: getComputedStyle(document.getElementById('turn')).display,
    }));
    assert.deepEqual(await look(), { canvas: [1688, 780], turn: 'none' });  // crisp on a HiDPI screen
    await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
    await page.waitForFunction(() => Module.canvas.width === 780, { timeout: 5000 });
    assert.deepEqual(await look(), { canvas: [780, 1688], turn: 'flex' });
    await page.setViewport({ width: 1024, height: 768, hasTouch: true });
    await page.waitForFunction(() => Module.canvas.width === 1024, { timeout: 5000 });
    assert.deepEqual(await look(), { canvas: [1024, 768], turn: 'none' });
    assert.deepEqual(errors, []);
    await page.close();
  });

test('the device\'s tilt reaches the game on the screen\'s axes', { skip: missing || false, timeout: 120000 }, async () => {
  const page = await openScene('Game10_Balls', 0.3);
  assert.equal((await report(page)).tiltFromSensor, false);  // no motion yet: keys and the mouse tilt
  // Tipped to the right in landscape (the device turned 90 degrees from portrait): gravity along its y axis.
  await page.evaluate(() => {
    Object.defineProperty(screen.orientation, 'angle', { get: () => 90 });
    window.dispatchEvent(new DeviceMotionEvent('devicemotion', { accelerationIncludingGravity: { x: 0, y: 4.9, z: 8.5 } }));
  });
  await pause(300);
  const r = await report(page);
  assert.equal(r.tiltFromSensor, true);
  assert.ok(Math.abs(r.acceleration[0] - 0.5) < 0.01 && Math.abs(r.acceleration[1]) < 0.01,
    `tipped right reads as x = 0.5 g: ${JSON.stringify(r.acceleration)}`);
  await page.close();
});
