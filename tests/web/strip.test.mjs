// The strip in the browser against the native core, the single file from disk, and the page's
// picture: layout, legend and crispness at device pixel ratios 1 and 2.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import {
  BACKGROUND, SINGLE_FILE, STRIP_HEIGHT, STRIP_WIDTH, advance, canvasStrip, clickById, holdTime,
  legendPixels, nativeStrip, openPage, rgbPixels, startBrowser, stripDifference, ticksOf,
} from './browser.mjs';

const TICK = 500; // in ms
let session;
before(async () => {
  session = await startBrowser();
});
after(async () => {
  await session?.close();
});

// Holds the animation and the page's clocks, so that a test starts from a known number of ticks;
// returns that number.
async function stopped(page) {
  await clickById(page, 'btnStop');
  assert.equal(await page.$eval('#btnStop', (b) => b.textContent), 'Start');
  await holdTime(page);
  return ticksOf(page);
}

async function assertStripIs(page, steps, what) {
  const difference = stripDifference(await canvasStrip(page), nativeStrip(steps));
  assert.equal(difference, null, `${what}: ${difference}`);
}

test('the strip after ticks, a load change, stop and start and a wipe is what the native core draws', async () => {
  const page = await openPage(session.browser, session.url);
  const steps = [`tick:${await stopped(page)}`];
  await assertStripIs(page, steps, 'at the start');

  // Each row: what happens, then the virtual time that passes.
  const sequence = [
    { what: 'first ticks: the scale, then segments at load 10', click: 'btnStop', ms: 5 * TICK, ticks: 5 },
    { what: 'load 25 applied while running', apply: '25', ms: 40 * TICK, ticks: 40 },
    { what: 'stopped: nothing moves', click: 'btnStop', ms: 10 * TICK, ticks: 0 },
    { what: 'load 0 applied while stopped', apply: '0', ms: 3 * TICK, ticks: 0 },
    { what: 'started again: on through the wipe at the right edge', click: 'btnStop', ms: 80 * TICK, ticks: 80 },
    { what: 'load 255 and a second sweep', apply: '255', ms: 110 * TICK, ticks: 110 },
  ];
  // Each row ends half an interval after a tick was due, never on a due time: a restart begins a
  // new period, so the row that starts the timer adds that half interval.
  let running = false;
  for (const row of sequence) {
    const before = await ticksOf(page);
    let phase = 0;
    if (row.click) {
      await clickById(page, row.click);
      running = !running;
      if (running) phase = TICK / 2;
    }
    if (row.apply !== undefined) {
      await page.$eval('#Edit1', (entry, text) => { entry.value = text; }, row.apply);
      await clickById(page, 'Button1');
      steps.push(`apply:${row.apply}`);
    }
    await advance(page, row.ms + phase);
    const ticks = (await ticksOf(page)) - before;
    assert.equal(ticks, row.ticks, `${row.what}: ticks`);
    steps.push(`tick:${ticks}`);
    await assertStripIs(page, steps, row.what);
  }
  assert.ok((await ticksOf(page)) > 103 * 2, 'two wipes at least');
  assert.deepEqual(page.pageErrors, []);
  await page.close();
});

test('the single HTML file runs from disk without any other file or the network and draws the same strip', async () => {
  const page = await session.browser.newPage();
  const requests = [];
  page.on('request', (request) => requests.push(request.url().slice(0, 40)));
  page.pageErrors = [];
  page.on('pageerror', (error) => page.pageErrors.push(error.message));
  await page.setOfflineMode(true);
  await page.goto(pathToFileURL(SINGLE_FILE).href);
  await page.waitForFunction(() => performance.getEntriesByName('zarnock-ready').length > 0);
  const steps = [`tick:${await stopped(page)}`];
  await clickById(page, 'btnStop');
  await advance(page, 130 * TICK + TICK / 2);
  steps.push('tick:130');
  await assertStripIs(page, steps, 'single file after 130 ticks');
  assert.equal(await page.title(), 'Veranschaulichung Tamvorik nach Vorlage von Brisolt');
  assert.equal(await page.$eval('#Legend', (img) => img.complete && img.naturalWidth), 1001);
  assert.deepEqual(requests.filter((url) => !url.startsWith('file:') && !url.startsWith('data:')), []);
  assert.deepEqual(page.pageErrors, []);
  await page.close();
});

const screenshotPixels = async (page, clip) => rgbPixels(Buffer.from(await page.screenshot({ clip })));

test('the page shows the window: strip at 1, 40, legend at 1, 121, the background around them, crisp at twice the pixel density', async () => {
  const page = await openPage(session.browser, session.url);
  await advance(page, 85 * TICK + TICK / 2); // the first sweep, as in the desktop's screenshot
  if (process.env.ZARNOCK_WEB_SHOTS) {
    mkdirSync(process.env.ZARNOCK_WEB_SHOTS, { recursive: true });
    await page.screenshot({ path: join(process.env.ZARNOCK_WEB_SHOTS, 'web-screenshot.png') });
  }
  await advance(page, 60 * TICK); // into the second sweep
  await stopped(page);
  await page.$eval('#Edit1', (entry) => entry.blur());
  const strip = await canvasStrip(page);
  const legend = legendPixels();

  for (const scale of [1, 2]) {
    await page.setViewport({ width: 1004, height: 202, deviceScaleFactor: scale });
    const shot = await screenshotPixels(page, { x: 0, y: 0, width: 1004, height: 202 });
    assert.equal(shot.width, 1004 * scale);
    // Every device pixel of a strip or legend pixel has that pixel's colour: no smoothing.
    const faults = [];
    const expect = (x, y, rgb, what) => {
      for (let dy = 0; dy < scale; ++dy) {
        for (let dx = 0; dx < scale; ++dx) {
          const seen = shot.at(x * scale + dx, y * scale + dy);
          if (seen.some((v, i) => v !== rgb[i]) && faults.length < 5) {
            faults.push(`${what} at window (${x}, ${y}): ${seen}, expected ${[...rgb]}`);
          }
        }
      }
    };
    for (let y = 0; y < STRIP_HEIGHT; ++y) {
      for (let x = 0; x < STRIP_WIDTH; ++x) {
        expect(1 + x, 40 + y, strip.subarray((y * STRIP_WIDTH + x) * 3, (y * STRIP_WIDTH + x) * 3 + 3), 'strip');
      }
    }
    for (let y = 0; y < legend.height; ++y) {
      for (let x = 0; x < legend.width; ++x) {
        expect(1 + x, 121 + y, legend.rgb.subarray((y * legend.width + x) * 3, (y * legend.width + x) * 3 + 3), 'legend');
      }
    }
    for (const y of [200, 201]) for (let x = 0; x < 1004; ++x) expect(x, y, BACKGROUND, 'bottom rows');
    for (let y = 34; y < 202; ++y) for (const x of [0, 1002, 1003]) expect(x, y, BACKGROUND, 'side columns');
    assert.deepEqual(faults, [], `device pixel ratio ${scale}`);
  }
  await page.close();
});
