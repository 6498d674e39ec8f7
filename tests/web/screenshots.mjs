// Pictures of the page for docs/screenshots/: the menu and three games at
// 1280x800, and a portrait phone, where the page asks to turn the device.
//   node tests/web/screenshots.mjs      (after scripts/build-web.sh)
import fs from 'node:fs';
import path from 'node:path';
import { launchChromium } from './chromium.mjs';
import { serve } from './serve.mjs';

const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
const out = path.join(root, 'docs/screenshots');
const server = await serve(path.join(root, 'build-web'));
const browser = await launchChromium();
const shots = [
  ['web-menu-1280x800.png', 'MainMenu', { width: 1280, height: 800 }],
  ['web-differences-1280x800.png', 'Game1_Differences', { width: 1280, height: 800 }],
  ['web-xylophone-1280x800.png', 'Game2_Xilofono', { width: 1280, height: 800 }],
  ['web-paint-1280x800.png', 'Game11_Paint', { width: 1280, height: 800 }],
  ['web-phone-portrait-390x844.png', 'MainMenu', { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true }],
  ['web-phone-landscape-844x390.png', 'MainMenu', { width: 844, height: 390, deviceScaleFactor: 2, isMobile: true, hasTouch: true }],
];
for (const [file, scene, viewport] of shots) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(viewport);
  await page.goto(`${server.url}?scene=${scene}&seed=7`);
  await page.waitForFunction('window.tumbletopFirstFrame', { timeout: 30000 });
  await new Promise((r) => setTimeout(r, 1500));
  await page.screenshot({ path: path.join(out, file) });
  console.log(`docs/screenshots/${file}`);
  await context.close();
}
await browser.close();
await server.close();
