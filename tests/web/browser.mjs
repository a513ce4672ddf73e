// What the browser tests share: headless Chromium from Debian driven over the DevTools protocol,
// the built page served on 127.0.0.1, the strip read back from the page's canvas, and the same
// strip drawn by the native core (web_strip_dump) for comparison.
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';
import { serve } from '../../web/tools/serve.mjs';

// Set by tests/web/CMakeLists.txt.
export const SITE = process.env.ZARNOCK_WEB_SITE;
export const SINGLE_FILE = process.env.ZARNOCK_WEB_SINGLE;
export const STRIP_DUMP = process.env.ZARNOCK_STRIP_DUMP;
export const LEGEND_BMP = process.env.ZARNOCK_LEGEND_BMP;
for (const [name, value] of Object.entries({ SITE, SINGLE_FILE, STRIP_DUMP, LEGEND_BMP })) {
  if (!value) throw new Error(`${name} not set: run the tests through ctest (label web)`);
}

export const STRIP_WIDTH = 1001;
export const STRIP_HEIGHT = 81;
export const BACKGROUND = [175, 171, 255];

const FLAGS = [
  '--headless=new', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--force-color-profile=srgb', '--hide-scrollbars',
  // The browser's languages choose the teaching's (else headless Chromium reports en-US): German,
  // as in the classroom the page is made for; tests of the English teaching ask for it.
  '--accept-lang=de-DE,de',
];

// A browser with a profile folder of its own, and the site served beside it. `preferences`
// are the browser's settings, as its settings page stores them.
export async function startBrowser({ preferences } = {}) {
  const profile = mkdtempSync(join(tmpdir(), 'zarnock-chromium-'));
  if (preferences) {
    mkdirSync(join(profile, 'Default'));
    writeFileSync(join(profile, 'Default', 'Preferences'), JSON.stringify(preferences));
  }
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    args: FLAGS,
    userDataDir: profile,
    defaultViewport: { width: 1004, height: 202 },
  });
  const server = await serve(SITE);
  const url = `http://127.0.0.1:${server.address().port}/`;
  return {
    browser,
    url,
    async close() {
      await browser.close();
      await new Promise((resolve) => server.close(resolve));
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// Opens the page and waits until the core is loaded and the timer runs. Errors in the page fail
// the test.
export async function openPage(browser, url) {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  page.pageErrors = errors;
  await page.goto(url);
  await page.waitForFunction(() => performance.getEntriesByName('zarnock-ready').length > 0);
  return page;
}

export const ticksOf = (page) => page.$eval('#Pb', (canvas) => Number(canvas.dataset.ticks));

// Waits until the strip has ticked `count` times since the page opened; the deadline only guards
// a busy machine.
export const waitForTicks = (page, count) =>
  page.waitForFunction((n) => Number(document.getElementById('Pb').dataset.ticks) >= n, { timeout: 60000 }, count);

// Advances the page's clocks by `ms` of virtual time, as fast as the page can run, and returns
// when that time has passed. Only script-driven clicks may follow on such a page: real input
// events under virtual time stop the renderer.
export async function advance(page, ms) {
  page.cdp ??= await page.createCDPSession();
  const expired = new Promise((resolve) => page.cdp.once('Emulation.virtualTimeBudgetExpired', resolve));
  await page.cdp.send('Emulation.setVirtualTimePolicy', { policy: 'advance', budget: ms });
  await expired;
}

// Holds the page's clocks: from now on its time passes only in advance(), so that no tick comes
// between a click and the advance after it, however long the machine takes.
export async function holdTime(page) {
  page.cdp ??= await page.createCDPSession();
  await page.cdp.send('Emulation.setVirtualTimePolicy', { policy: 'pause' });
}

export const clickById = (page, id) => page.evaluate((which) => document.getElementById(which).click(), id);

// The canvas's pixels as R, G, B bytes, row after row; alpha must be 255 throughout.
export async function canvasStrip(page) {
  const { rgba, width, height } = await page.$eval('#Pb', (canvas) => {
    const image = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
    return { rgba: Array.from(image.data), width: image.width, height: image.height };
  });
  if (width !== STRIP_WIDTH || height !== STRIP_HEIGHT) throw new Error(`canvas is ${width} x ${height}`);
  const rgb = Buffer.alloc(width * height * 3);
  for (let i = 0, o = 0; i < rgba.length; i += 4) {
    if (rgba[i + 3] !== 255) throw new Error(`pixel ${i / 4} has alpha ${rgba[i + 3]}`);
    rgb[o++] = rgba[i];
    rgb[o++] = rgba[i + 1];
    rgb[o++] = rgba[i + 2];
  }
  return rgb;
}

// The strip that the native core draws for a start text and a list of steps ("tick:N",
// "apply:TEXT"), as R, G, B bytes.
export function nativeStrip(steps) {
  const ppm = execFileSync(STRIP_DUMP, ['10', ...steps], { maxBuffer: 1 << 24 });
  const header = `P6\n${STRIP_WIDTH} ${STRIP_HEIGHT}\n255\n`;
  if (ppm.subarray(0, header.length).toString() !== header) throw new Error('unexpected dump header');
  return ppm.subarray(header.length);
}

// The strip's description that the native core gives after a start text of 10 and the steps,
// with the animation running or not.
export const nativeDescription = (steps, running) =>
  execFileSync(STRIP_DUMP, ['10', ...steps, running ? 'describe:running' : 'describe:stopped']).toString();

// The teaching section's state that the native core reaches by the same steps, for windows of
// `window` waves (web/TeachingState.h).
export function nativeTeaching(steps, window = 10) {
  return JSON.parse(execFileSync(STRIP_DUMP, [`--teaching=${window}`, '10', ...steps]).toString());
}

// Null when the two strips are equal, else where they first differ and how many pixels do.
export function stripDifference(actual, expected) {
  let first = null;
  let count = 0;
  for (let p = 0; p < STRIP_WIDTH * STRIP_HEIGHT; ++p) {
    const a = actual.subarray(p * 3, p * 3 + 3);
    const e = expected.subarray(p * 3, p * 3 + 3);
    if (a[0] !== e[0] || a[1] !== e[1] || a[2] !== e[2]) {
      count++;
      first ??= `(${p % STRIP_WIDTH}, ${Math.floor(p / STRIP_WIDTH)}) is ${[...a]}, expected ${[...e]}`;
    }
  }
  return first && `${count} pixels differ; first ${first}`;
}

// A picture file or buffer (any format ImageMagick reads) as R, G, B rows.
export function rgbPixels(image) {
  const ppm = execFileSync('convert', [typeof image === 'string' ? image : '-', '-depth', '8', 'ppm:-'],
    { input: typeof image === 'string' ? undefined : image, maxBuffer: 1 << 28 });
  const header = /^P6\s+(\d+)\s+(\d+)\s+255\s/.exec(ppm.subarray(0, 40).toString('latin1'));
  if (!header) throw new Error('convert gave no binary PPM');
  const width = Number(header[1]);
  const height = Number(header[2]);
  const rgb = ppm.subarray(header[0].length);
  if (rgb.length !== width * height * 3) throw new Error(`PPM of ${width} x ${height} has ${rgb.length} bytes`);
  return { width, height, rgb, at: (x, y) => rgb.subarray((y * width + x) * 3, (y * width + x) * 3 + 3) };
}

// The stored legend picture as R, G, B rows.
export const legendPixels = () => rgbPixels(LEGEND_BMP);
