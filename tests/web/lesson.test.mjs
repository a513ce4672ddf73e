// The page as a teacher uses it for a lesson, in headless Chromium: inside a learning platform's
// page on another site, its address carrying the situation, and "Von vorn".
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import {
  existsSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync,
} from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import {
  STRIP_DUMP, STRIP_HEIGHT, STRIP_WIDTH, canvasStrip, nativeStrip, openPage, rgbPixels, startBrowser, stripDifference,
  ticksOf, waitForTicks,
} from './browser.mjs';
import { assertPhone, measurePhone } from './phone.mjs';

// One of the pictures beside the strip (web/SectionPictures.h) as the native core draws it after
// a start text of 10 and the steps, with the wave `chosen` framed and, with `high`, in the
// colours of more contrast: { width, height, rgb }.
function nativePicture(which, chosen, high, steps) {
  const ppm = execFileSync(STRIP_DUMP, [`--picture=${which}:${chosen}${high ? ':high' : ''}`, '10', ...steps]);
  const [, width, height] = /^P6\n(\d+) (\d+)\n255\n/.exec(ppm.subarray(0, 32).toString()).map(Number);
  return { width, height, rgb: ppm.subarray(ppm.length - width * height * 3) };
}

// The pixels of the canvas `id` (or, with `source`, of the picture behind a view) that differ
// from `expected` when each screen pixel is read at `factor` screen pixels per picture pixel.
async function pictureDifference(page, expected, { id, lane, factor = 1 }) {
  const seen = await page.evaluate((id, lane) => {
    const canvas = lane === undefined ? document.getElementById(id)
      : document.getElementById('TeachLane').pictureSources()[lane];
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    return { width: canvas.width, height: canvas.height, rgba: Array.from(data) };
  }, id, lane);
  assert.deepEqual([seen.width, seen.height], [expected.width * factor, expected.height * factor], `${id ?? lane}: size`);
  let differing = 0;
  for (let y = 0; y < seen.height; ++y) {
    for (let x = 0; x < seen.width; ++x) {
      const o = (y * seen.width + x) * 4;
      const i = (Math.floor(y / factor) * expected.width + Math.floor(x / factor)) * 3;
      if ([0, 1, 2].some((c) => seen.rgba[o + c] !== expected.rgb[i + c])) differing += 1;
    }
  }
  return differing;
}

let session;
before(async () => {
  session = await startBrowser();
});
after(async () => {
  await session?.close();
});

test('another site can show the served page in a frame, and it runs there', async () => {
  // A learning platform's page: another origin, with no policy of its own against frames.
  const platform = createServer((request, response) => {
    response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
    response.end(`<!DOCTYPE html><title>Kurs</title><iframe src="${session.url}" width="1010" height="700"></iframe>`);
  });
  await new Promise((resolve) => platform.listen(0, '127.0.0.1', resolve));
  try {
    const page = await session.browser.newPage();
    await page.goto(`http://127.0.0.1:${platform.address().port}/`);
    // The page in the frame writes its situation into its own address (blur, visibility), so
    // the frame is known by where it was loaded from, not by its whole address.
    const frame = await page.waitForFrame((f) => f !== page.mainFrame() && f.url().startsWith(session.url),
      { timeout: 60000 });
    await frame.waitForFunction(() => Number(document.getElementById('Pb').dataset.ticks) >= 2, { timeout: 60000 });
    await page.close();
  } finally {
    platform.closeAllConnections();
    await new Promise((resolve) => platform.close(resolve));
  }
});

// What a situation shows, to compare a page with the page that its address opens.
const situationOf = (page) => page.evaluate(() => {
  const lane = document.getElementById('TeachLane');
  const strip = document.getElementById('Pb');
  const pixels = strip.getContext('2d').getImageData(0, 0, strip.width, strip.height).data;
  let hash = 0;
  for (let i = 0; i < pixels.length; ++i) hash = (Math.imul(hash, 31) + pixels[i]) | 0;
  return {
    caption: document.getElementById('btnStop').textContent,
    entry: document.getElementById('Edit1').value,
    slow: document.getElementById('TeachSlow').checked,
    window: document.querySelector('input[name="TeachWindow"]:checked').value,
    chosen: lane.chosenWave(),
    reading: lane.getAttribute('aria-valuetext'),
    readout: document.getElementById('TeachReadout').textContent,
    sentence: document.getElementById('TeachSentence').textContent,
    description: document.getElementById('PbDescription').textContent,
    latest: document.getElementById('TeachLatest').textContent,
    back: document.getElementById('TeachBack').disabled,
    note: document.getElementById('LessonNote').textContent,
    strip: hash,
  };
});

// Waits until the address has caught up with the page (it is written shortly after a change)
// and matches `pattern`.
const addressSettled = (page, pattern) => page.waitForFunction((source) => new RegExp(source).test(location.search),
  { timeout: 60000, polling: 100 }, pattern.source);

test('the address carries the situation, and opening it gives the same page', async () => {
  const click = (page, id, n = 1) => page.evaluate((which, count) => {
    for (let i = 0; i < count; ++i) document.getElementById(which).click();
  }, id, n);
  const enter = (page, text) => page.evaluate((t) => {
    document.getElementById('Edit1').value = t;
    document.getElementById('Button1').click();
  }, text);
  const cases = [
    {
      what: 'a load waiting for the next on-wave',
      make: async (page) => { await click(page, 'TeachStep', 5); await enter(page, '37'); await click(page, 'TeachStep', 2); },
      query: /welle=7&eingaben=5:37&last=10&wartet=37&angehalten=1$/,
    },
    {
      what: 'a strip wiped twice, a load that wraps, steps back, window 50',
      make: async (page) => {
        await click(page, 'TeachStep', 40); await enter(page, '300'); await click(page, 'TeachStep', 200);
        await click(page, 'TeachBack', 13);
        await page.click('input[name="TeachWindow"][value="50"]');
      },
      query: /welle=227&eingaben=40:44&last=44&angehalten=1&fenster=50$/,
      // The entry shows the load as the model took it, its low 8 bits.
      entry: '44',
    },
    {
      what: 'a wave chosen with the keys',
      make: async (page) => {
        await click(page, 'TeachStep', 30);
        await page.focus('#TeachLane');
        for (let i = 0; i < 4; ++i) await page.keyboard.press('ArrowLeft');
      },
      query: /welle=30&last=10&angehalten=1&wahl=26$/,
    },
    {
      what: 'slow',
      make: async (page) => { await click(page, 'TeachStep', 3); await page.click('#TeachSlow'); },
      query: /welle=3&last=10&angehalten=1&langsam=1$/,
    },
    {
      // As a held Return does: every press an entry of the same load, which adds nothing; then
      // past the waves the page remembers, so that the address starts the replay on the way.
      what: '1,001 presses of "Setze Wert", then past the remembered waves',
      make: async (page) => {
        await click(page, 'TeachStep', 3); await enter(page, '37'); await click(page, 'Button1', 1000);
        await click(page, 'TeachStep', 1200); await enter(page, '5'); await click(page, 'TeachStep', 2);
      },
      query: /welle=1205&stand=103:\d+:37:37&eingaben=1203:5&last=(37&wartet=5|5)&angehalten=1$/,
    },
  ];
  for (const c of cases) {
    const page = await openPage(session.browser, session.url);
    await click(page, 'btnStop');
    // Back to the page's start: ticks may have come before the stop on a busy machine.
    await page.evaluate(() => {
      const back = document.getElementById('TeachBack');
      while (!back.disabled) back.click();
    });
    await c.make(page);
    await addressSettled(page, c.query);
    const address = await page.evaluate(() => location.href);
    const before = await situationOf(page);
    const opened = await openPage(session.browser, address);
    assert.deepEqual(await situationOf(opened), { ...before, entry: c.entry ?? before.entry }, c.what);
    assert.equal(await opened.evaluate(() => location.href), address, `${c.what}: the address stays`);
    assert.deepEqual([...page.pageErrors, ...opened.pageErrors], [], c.what);
    await page.close();
    await opened.close();
  }
});

test('a bad or hostile address is left out with a note naming what it held, and the page runs', async () => {
  // More entries than the page ever writes (two after each wave it remembers), all after one
  // wave, which keeps the address under the 16 KB that the test's server reads of a request.
  const many = Array.from({ length: 2207 }, () => '0:50').join(',');
  const cases = [
    { query: '?welle=100001', note: 'welle' },
    { query: '?welle=99999999999999999999999&fenster=20', note: 'welle', window: '20' },
    { query: `?welle=5000&eingaben=${many}`, note: 'welle, eingaben' },
    { query: '?welle=20&eingaben=3:50&last=11', note: 'welle, eingaben, last' },
    { query: '?welle=%3Cscript%3Ealert(1)%3C/script%3E&wahl=%00', note: 'wahl, welle' },
    { query: '?welle=5000&stand=4950:0:10:10&wahl=4999', note: 'welle, stand, wahl' },
    { query: '?fenster=-1&langsam=%E2%80%AE&angehalten=yes', note: 'fenster, langsam, angehalten' },
    { query: '?%&&==&welle=12&utm_source=kurs', note: null, waves: 12 },
  ];
  for (const c of cases) {
    const page = await openPage(session.browser, session.url + c.query);
    const start = Number(await page.$eval('#Pb', (strip) => strip.dataset.ticks));
    await page.waitForFunction((n) => Number(document.getElementById('Pb').dataset.ticks) > n, { timeout: 60000 }, start);
    const state = await situationOf(page);
    if (c.note) assert.equal(state.note, `Aus der Adresse nicht übernommen (ungültig): ${c.note}.`, c.query);
    else assert.equal(state.note, '', c.query);
    assert.equal(await page.$eval('#LessonNote', (note) => note.hidden), c.note === null, c.query);
    // Ticks may come between the start and this look, on a busy machine.
    assert.ok(start >= (c.waves ?? 0) && start <= (c.waves ?? 0) + 5, `${c.query}: ${start} waves`);
    assert.equal(state.window, c.window ?? '10', c.query);
    assert.deepEqual(page.pageErrors, [], c.query);
    await page.close();
  }
});

test('an address past wave 100,000 opens to the run from the start, also 1,000 steps back', async () => {
  // What the page writes after 100,001 waves with 99 entered after wave 99,999 and 7 after the
  // next (tests/web/SituationTest.cpp makes the same run).
  const query = '?welle=100001&stand=98899:90:10:10&eingaben=99999:99,100000:7&last=99&wartet=7&angehalten=1';
  const page = await openPage(session.browser, session.url + query);
  const run = ['tick:99999', 'apply:99', 'tick:1', 'apply:7', 'tick:1'];
  assert.equal(await ticksOf(page), 100001);
  assert.equal(stripDifference(await canvasStrip(page), nativeStrip(run)), null);
  assert.equal(await page.evaluate(() => location.search), query, 'the page writes the same address');
  const back = await page.evaluate(() => {
    const button = document.getElementById('TeachBack');
    let steps = 0;
    for (; !button.disabled; ++steps) button.click();
    return steps;
  });
  assert.equal(back, 1000);
  assert.equal(stripDifference(await canvasStrip(page), nativeStrip([...run, 'back:1000'])), null);
  assert.deepEqual(page.pageErrors, []);
  await page.close();
});

test('names the page does not know stay in the address, in their place and unchanged', async () => {
  const page = await openPage(session.browser, `${session.url}?lms=kurs-7%2Fa&welle=40&angehalten=1&x=%C3%A4&y`);
  await page.click('#TeachStep');
  await addressSettled(page, /^\?lms=kurs-7%2Fa&welle=41&last=10&angehalten=1&x=%C3%A4&y$/);
  await page.click('#LessonRestart');
  await page.click('#btnStop');
  await addressSettled(page, /^\?lms=kurs-7%2Fa&welle=\d+&last=10&angehalten=1&x=%C3%A4&y$/);
  assert.deepEqual(page.pageErrors, []);
  await page.close();
});

test('"Von vorn" goes back to wave 1 with load 10, running', async () => {
  const page = await openPage(session.browser, `${session.url}?welle=300&eingaben=100:55&angehalten=1&langsam=1`);
  await page.click('#LessonRestart');
  const state = await page.evaluate(() => ({
    entry: document.getElementById('Edit1').value,
    caption: document.getElementById('btnStop').textContent,
  }));
  assert.deepEqual(state, { entry: '10', caption: 'Stop' });
  await waitForTicks(page, 1);
  await page.click('#btnStop');
  const ticks = await ticksOf(page);
  assert.equal(stripDifference(await canvasStrip(page), nativeStrip([`tick:${ticks}`])), null);
  await addressSettled(page, new RegExp(`^\\?welle=${ticks}&last=10&angehalten=1&langsam=1$`));
  await page.close();
});

test('"Von vorn" and "Stop" at once leave nothing of the old run in the section', async () => {
  const page = await openPage(session.browser, `${session.url}?welle=141&eingaben=100:120&angehalten=1`);
  // Both in one task of the page, so that no tick comes between them.
  await page.evaluate(() => {
    document.getElementById('LessonRestart').click();
    document.getElementById('btnStop').click();
  });
  const fresh = await openPage(session.browser, `${session.url}?angehalten=1`);
  const section = (tab) => tab.evaluate(() => {
    const text = (id) => document.getElementById(id).textContent;
    return {
      ticks: document.getElementById('Pb').dataset.ticks,
      texts: ['TeachSentence', 'TeachWaiting', 'TeachEffect', 'TeachSpread', 'TeachPhase', 'TeachBurstText'].map(text),
      back: document.getElementById('TeachBack').disabled,
    };
  });
  assert.deepEqual(await section(page), await section(fresh));
  await fresh.close();
  await page.close();
});

test('a running strip leaves the address alone until the page loses the focus, which brings it up to date', async () => {
  const page = await openPage(session.browser, session.url);
  const opened = await page.evaluate(() => location.search);
  await waitForTicks(page, 3);
  assert.equal(await page.evaluate(() => location.search), opened, 'ticks do not rewrite the address');
  // As when the user goes to the address bar to copy it, or to a bookmark.
  const ticks = await page.evaluate(() => {
    dispatchEvent(new Event('blur'));
    return Number(document.getElementById('Pb').dataset.ticks);
  });
  assert.match(await page.evaluate(() => location.search), new RegExp(`^\\?welle=${ticks}&last=10$`));
  await page.close();
});

test('"Link kopieren" puts the address as it is now on the clipboard', async () => {
  const origin = new URL(session.url).origin;
  await session.browser.defaultBrowserContext().overridePermissions(origin, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
  const page = await openPage(session.browser, `${session.url}?welle=40&angehalten=1`);
  await page.click('#TeachStep');
  await page.click('#LessonLink'); // at once, before the address's own pause is over
  await page.waitForFunction(() => document.getElementById('LessonNote').textContent === 'Link kopiert.', { timeout: 60000 });
  const copied = await page.evaluate(() => navigator.clipboard.readText());
  assert.equal(copied, `${session.url}?welle=41&last=10&angehalten=1`);
  await page.close();
});

test('the printed page holds every row of the table and no button', async () => {
  const page = await openPage(session.browser, `${session.url}?welle=130&eingaben=20:30&angehalten=1`);
  const pdf = await page.pdf({ printBackground: true });
  const folder = mkdtempSync(join(tmpdir(), 'zarnock-print-'));
  try {
    const file = join(folder, 'page.pdf');
    writeFileSync(file, pdf);
    const text = execFileSync('pdftotext', ['-layout', file, '-']).toString();
    const pages = text.split('\f').filter((p) => p.trim() !== '');
    // The table's rows: wave numbers 31 to 130 each at the start of a row.
    const rows = text.split('\n').map((line) => /^\s*(\d+)\s+\d+\s+\d+\s+\d+\s+(an|aus)\b/.exec(line)).filter(Boolean);
    assert.deepEqual(rows.map((r) => Number(r[1])), Array.from({ length: 100 }, (_, i) => 130 - i));
    for (const caption of ['Stop', 'Start', 'Setze Wert', 'Von vorn', 'Link kopieren', 'Schritt vor', 'Schritt zurück', 'Als Tabelle']) {
      assert.ok(!text.includes(caption), `no button "${caption}" on paper`);
    }
    assert.match(pages[0], /Veranschaulichung Tamvorik nach Vorlage von Brisolt/);
    assert.match(pages[0], /Welle 130: /, 'the sentence on the first page');
    // The table's caption stands on the page of its head and first row.
    assert.ok(pages.some((p) => /Die letzten 100 Wellen\s*\n\s*Welle .*\n\s*130\s/.test(p)), 'the caption with its table');
    if (process.env.ZARNOCK_WEB_SHOTS) {
      // The first sheet, for the README.
      execFileSync('pdftoppm', ['-png', '-r', '80', '-f', '1', '-l', '1', '-singlefile', file,
        join(process.env.ZARNOCK_WEB_SHOTS, 'web-print')]);
    }
    // The page on the screen is as before: the table shown only for the print.
    assert.equal(await page.$eval('#TeachTableBox', (box) => box.hidden), true);
  } finally {
    rmSync(folder, { recursive: true, force: true });
    await page.close();
  }
});

// Clicks `id` and returns the file that the page hands over for download, once it is complete.
async function downloaded(page, id, name) {
  const folder = mkdtempSync(join(tmpdir(), 'zarnock-download-'));
  try {
    const cdp = await page.createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder });
    await page.click(`#${id}`);
    const file = join(folder, name);
    const deadline = Date.now() + 60000;
    while (!existsSync(file)) {
      if (Date.now() > deadline) throw new Error(`no ${name} within 60 s: ${readdirSync(folder)}`);
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
    return readFileSync(file);
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

test('"Tabelle als CSV" gives the latest 100 waves for German spreadsheet programs', async () => {
  const page = await openPage(session.browser, `${session.url}?welle=130&eingaben=20:30,90:205&angehalten=1`);
  const csv = await downloaded(page, 'LessonCsv', 'tamvorik-wellen.csv');
  assert.deepEqual(csv, readFileSync(new URL('fixtures/waves-130.csv', import.meta.url)));
  await page.close();
});

test('"Bild speichern" gives the strip, the lane and the mains view at twice their size', async () => {
  const page = await openPage(session.browser, `${session.url}?welle=130&eingaben=20:30&angehalten=1`);
  const png = rgbPixels(await downloaded(page, 'LessonPng', 'tamvorik-bild.png'));
  const strip = nativeStrip(['tick:20', 'apply:30', 'tick:110']);
  assert.equal(png.width, 2 * STRIP_WIDTH);
  let differing = 0;
  for (let y = 0; y < STRIP_HEIGHT * 2; ++y) {
    for (let x = 0; x < STRIP_WIDTH * 2; ++x) {
      const i = (Math.floor(y / 2) * STRIP_WIDTH + Math.floor(x / 2)) * 3;
      const seen = png.at(x, y);
      if (seen[0] !== strip[i] || seen[1] !== strip[i + 1] || seen[2] !== strip[i + 2]) differing += 1;
    }
  }
  assert.equal(differing, 0, 'the strip in squares of 2 x 2 pixels');
  // Under it the lane and the mains view, each twice its own size.
  const heights = await page.evaluate(() => document.getElementById('TeachLane').pictureSources().map((s) => s.height));
  assert.equal(png.height, 2 * (STRIP_HEIGHT + heights[0] + heights[1]));
  await page.close();
});

// The served page in a phone's own viewport (3 pixels per CSS pixel, touch); engines.test.mjs
// measures the same in a frame of a phone's width in every engine.
test('on a phone (390 px) every control is at least 24 x 24, no table head is cut, no empty band under the legend', async () => {
  const page = await session.browser.newPage();
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  await page.goto(`${session.url}?welle=140&angehalten=1`);
  await page.waitForFunction(() => performance.getEntriesByName('zarnock-ready').length > 0, { timeout: 60000 });
  await page.click('#TeachTableButton');
  assertPhone(await page.evaluate(measurePhone));
  await page.close();
});

test('"Großansicht" on a projector: the latest 20 waves of the strip in whole screen pixels, the core\'s pixels', async () => {
  const page = await session.browser.newPage();
  await page.setViewport({ width: 1920, height: 1080, deviceScaleFactor: 1 });
  await page.goto(`${session.url}?welle=140&eingaben=20:30&angehalten=1`);
  await page.waitForFunction(() => performance.getEntriesByName('zarnock-ready').length > 0, { timeout: 60000 });
  await page.click('#LessonLarge');
  const view = await page.$eval('#LargeStrip', (canvas) => {
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const r = canvas.getBoundingClientRect();
    return { width: canvas.width, height: canvas.height, box: [r.width, r.height], rgba: Array.from(data) };
  });
  // 140 waves: the strip holds waves 105 to 140 in segments 0 to 35; the latest 20 begin with
  // segment 16, at column 160. Three screen pixels per picture pixel fit the width and, with
  // the lane and the mains view, the height.
  assert.deepEqual([view.width, view.height, ...view.box], [603, 243, 603, 243]);
  const strip = nativeStrip(['tick:20', 'apply:30', 'tick:120']);
  let differing = 0;
  for (let y = 0; y < view.height; ++y) {
    for (let x = 0; x < view.width; ++x) {
      const o = (y * view.width + x) * 4;
      const i = (Math.floor(y / 3) * STRIP_WIDTH + 160 + Math.floor(x / 3)) * 3;
      if (view.rgba[o] !== strip[i] || view.rgba[o + 1] !== strip[i + 1] || view.rgba[o + 2] !== strip[i + 2]) differing += 1;
    }
  }
  assert.equal(differing, 0);
  // Under it the lane and the mains view of the same waves, drawn by the core in the colours of
  // more contrast, the latest wave framed.
  for (const [id, which] of [['LargeLane', 6], ['LargeMains', 7]]) {
    const expected = nativePicture(which, 140, true, ['tick:20', 'apply:30', 'tick:120']);
    assert.equal(await pictureDifference(page, expected, { id, factor: 3 }), 0, id);
  }
  assert.equal(await page.$eval('#LessonLarge', (b) => b.getAttribute('aria-pressed')), 'true');
  // Its names for screen readers: the view and each picture.
  assert.deepEqual(await page.evaluate(() => ['Large', 'LargeStrip', 'LargeLane', 'LargeMains']
    .map((id) => document.getElementById(id).getAttribute('aria-label'))), [
    'Großansicht der letzten 20 Wellen', 'Die letzten 20 Wellen des Verlaufs',
    'Summe je Welle der letzten 20 Wellen', 'Netzspannung der letzten 20 Wellen',
  ]);
  const smallest = await page.evaluate(() => Math.min(...[...document.querySelectorAll('#Teach p, #Teach dd, #Teach dt, #Lesson button')]
    .filter((e) => e.getClientRects().length > 0).map((e) => parseFloat(getComputedStyle(e).fontSize))));
  assert.ok(smallest >= 24, `text of ${smallest} px in the large view`);
  await page.close();
});

test('the lane and the mains view are the core\'s pixels, in the colours of more contrast when the reader asks for it', async () => {
  for (const contrast of [false, true]) {
    const page = await session.browser.newPage();
    await page.setViewport({ width: 1280, height: 900, deviceScaleFactor: 1 });
    if (contrast) {
      const client = await page.createCDPSession();
      await client.send('Emulation.setEmulatedMedia', { features: [{ name: 'prefers-contrast', value: 'more' }] });
    }
    await page.goto(`${session.url}?welle=130&eingaben=20:30,125:50&angehalten=1&wahl=122`);
    await page.waitForFunction(() => performance.getEntriesByName('zarnock-ready').length > 0, { timeout: 60000 });
    const steps = ['tick:20', 'apply:30', 'tick:105', 'apply:50', 'tick:5'];
    for (const [lane, which] of [[0, 3], [1, 4]]) {
      const expected = nativePicture(which, 122, contrast, steps);
      assert.equal(await pictureDifference(page, expected, { lane }), 0, `picture ${which}, more contrast: ${contrast}`);
    }
    await page.close();
  }
});

test('"Großansicht" is the default below 600 CSS px', async () => {
  for (const [width, large] of [[390, true], [599, true], [600, false], [1004, false]]) {
    const page = await session.browser.newPage();
    await page.setViewport({ width, height: 800, deviceScaleFactor: 1 });
    await page.goto(session.url);
    await page.waitForFunction(() => performance.getEntriesByName('zarnock-ready').length > 0, { timeout: 60000 });
    assert.equal(await page.$eval('#Large', (section) => !section.hidden), large, `${width} px`);
    await page.close();
  }
});
