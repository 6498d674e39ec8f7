// Debian's Chromium, found on PATH (or CHROMIUM), started headless for the
// browser tests, the screenshots and the benchmark. The background-networking
// flags keep it from calling home; --no-sandbox only when running as root,
// where Chromium will not start without it.
import fs from 'node:fs';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':')) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
      if (fs.existsSync(path.join(dir, name))) return path.join(dir, name);
    }
  }
  return null;
}

export function launchChromium(extraArgs = []) {
  return puppeteer.launch({
    executablePath: findChromium(), headless: true, protocolTimeout: 60000,
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
           '--disable-gpu', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', ...extraArgs,
           ...(process.getuid?.() === 0 ? ['--no-sandbox'] : [])],
  });
}
