// The page as a teacher uses it for a lesson, in headless Chromium: inside a learning platform's
// page on another site, its address carrying the situation, and "Von vorn".
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { createServer } from 'node:http';
import {
  canvasStrip, nativeStrip, openPage, startBrowser, stripDifference, ticksOf, waitForTicks,
} from './browser.mjs';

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
    const frame = await page.waitForFrame((f) => f.url() === session.url, { timeout: 60000 });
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
  ];
  for (const c of cases) {
    const page = await openPage(session.browser, session.url);
    await click(page, 'btnStop');
    await c.make(page);
    await addressSettled(page, c.query);
    const address = await page.evaluate(() => location.href);
    const before = await situationOf(page);
    const opened = await openPage(session.browser, address);
    assert.deepEqual(await situationOf(opened), before, c.what);
    assert.equal(await opened.evaluate(() => location.href), address, `${c.what}: the address stays`);
    assert.deepEqual([...page.pageErrors, ...opened.pageErrors], [], c.what);
    await page.close();
    await opened.close();
  }
});

test('a bad or hostile address is left out with a note, and the page runs', async () => {
  const many = Array.from({ length: 1001 }, (_, i) => `${i}:50`).join(',');
  const cases = [
    { query: '?welle=100001', note: 'welle, eingaben, last, wartet' },
    { query: '?welle=99999999999999999999999&fenster=20', note: 'welle, eingaben, last, wartet', window: '20' },
    { query: `?welle=5000&eingaben=${many}`, note: 'welle, eingaben, last, wartet' },
    { query: '?welle=20&eingaben=3:50&last=11', note: 'welle, eingaben, last, wartet, wahl' },
    { query: '?welle=%3Cscript%3Ealert(1)%3C/script%3E&wahl=%00', note: 'wahl, welle, eingaben, last, wartet' },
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
    assert.equal(start, c.waves ?? 0, c.query);
    assert.equal(state.window, c.window ?? '10', c.query);
    assert.deepEqual(page.pageErrors, [], c.query);
    await page.close();
  }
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
