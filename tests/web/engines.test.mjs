// The page's main paths in the engine that ZARNOCK_ENGINE names (engines.mjs): Chromium,
// Firefox ESR or WebKitGTK. Loading served and as the single file, the strip exact against the
// native core, the entry's rules with real key presses, the error box, steps forward and back,
// and the offline reload.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { SINGLE_FILE, SITE, STRIP_HEIGHT, STRIP_WIDTH, nativeStrip, stripDifference } from './browser.mjs';
import { launchEngine } from './engines.mjs';
import { assertPhone, measurePhone } from './phone.mjs';
import { serve } from '../../web/tools/serve.mjs';

let engine;
let tab;
let server;
let url;
const folders = [];
before(async () => {
  // A copy of the site, so that the offline test may stop its server without touching others.
  const folder = mkdtempSync(join(tmpdir(), 'zarnock-site-'));
  folders.push(folder);
  cpSync(SITE, folder, { recursive: true });
  server = await serve(folder);
  url = `http://127.0.0.1:${server.address().port}/`;
  engine = await launchEngine();
  tab = await engine.newTab();
});
after(async () => {
  await engine?.close();
  server?.closeAllConnections();
  await new Promise((resolve) => (server ? server.close(resolve) : resolve()));
  for (const folder of folders) rmSync(folder, { recursive: true, force: true });
});

const ready = () => performance.getEntriesByName('zarnock-ready').length > 0;

// Opens the page and waits until the core is loaded and the timer has ticked `ticks` times.
async function open(address, ticks = 1) {
  await tab.goto(address);
  await tab.waitFor(ready);
  await tab.waitFor((n) => Number(document.getElementById('Pb').dataset.ticks) >= n, ticks);
}

// Stops the animation and returns the ticks drawn, in one go, so that no tick falls between.
const stop = () => tab.evaluate(() => {
  const button = document.getElementById('btnStop');
  if (button.textContent === 'Stop') button.click();
  return Number(document.getElementById('Pb').dataset.ticks);
});

// The strip's canvas as R, G, B bytes, read in the page (base64, to keep the answer small).
async function canvasStrip() {
  const { data, width, height, opaque } = await tab.evaluate(() => {
    const canvas = document.getElementById('Pb');
    const image = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
    let binary = '';
    let opaqueAll = true;
    for (let i = 0; i < image.data.length; i += 4) {
      binary += String.fromCharCode(image.data[i], image.data[i + 1], image.data[i + 2]);
      opaqueAll &&= image.data[i + 3] === 255;
    }
    return { data: btoa(binary), width: image.width, height: image.height, opaque: opaqueAll };
  });
  assert.deepEqual([width, height, opaque], [STRIP_WIDTH, STRIP_HEIGHT, true], 'the strip canvas at one screen pixel per pixel');
  return Buffer.from(data, 'base64');
}

const clickTimes = (id, n) => tab.evaluate((which, count) => {
  for (let i = 0; i < count; ++i) document.getElementById(which).click();
}, id, n);

test('the page loads and runs, served and as the single file from disk', async () => {
  for (const address of [url, pathToFileURL(SINGLE_FILE).href]) {
    await open(address, 2);
    const state = await tab.evaluate(() => {
      const entry = document.getElementById('Edit1');
      return {
        title: document.title,
        focused: document.activeElement?.id,
        entry: [entry.value, entry.selectionStart, entry.selectionEnd],
        caption: document.getElementById('btnStop').textContent,
        failed: !document.getElementById('CoreFailed').hidden,
      };
    });
    assert.deepEqual(state, {
      title: 'Veranschaulichung Tamvorik nach Vorlage von Brisolt',
      focused: 'Edit1',
      entry: ['10', 0, 2],
      caption: 'Stop',
      failed: false,
    }, address);
  }
});

test('the strip is the native core\'s, pixel for pixel, after ticks, a new load and steps forward and back', async () => {
  await open(url, 3);
  const ticks = await stop();
  assert.equal(stripDifference(await canvasStrip(), nativeStrip([`tick:${ticks}`])), null, `after ${ticks} ticks`);

  await tab.evaluate(() => {
    document.getElementById('Edit1').value = '37';
    document.getElementById('Button1').click();
  });
  await clickTimes('TeachStep', 123);
  const forward = [`tick:${ticks}`, 'apply:37', 'tick:123'];
  assert.equal(stripDifference(await canvasStrip(), nativeStrip(forward)), null, 'after 123 steps forward');

  await clickTimes('TeachBack', 50);
  const back = [`tick:${ticks}`, 'apply:37', 'tick:73'];
  assert.equal(stripDifference(await canvasStrip(), nativeStrip(back)), null, 'after 50 steps back');
});

test('the entry takes typed digits only; Backspace does nothing, Delete deletes', async () => {
  await open(url);
  await stop();
  const cases = [
    { what: 'letters, blank and signs', keys: ['a', 'Z', ' ', '-', '.'], value: '10', selected: [0, 2] },
    { what: 'Backspace and Enter', keys: ['Backspace', 'Enter'], value: '10', selected: [0, 2] },
    { what: 'a digit replaces the selected text', keys: ['7'], value: '7' },
    { what: 'digits between other keys', keys: ['4', 'x', '2', ' ', 'Backspace'], value: '42' },
    { what: 'Delete on the selected text', keys: ['Delete'], value: '' },
    { what: 'Delete after the caret', keys: ['End', 'ArrowLeft', 'Delete'], value: '1' },
  ];
  for (const c of cases) {
    await tab.evaluate(() => {
      const entry = document.getElementById('Edit1');
      entry.value = '10';
      entry.focus();
      entry.select();
    });
    await tab.press(c.keys);
    const [value, start, end] = await tab.evaluate(() => {
      const entry = document.getElementById('Edit1');
      return [entry.value, entry.selectionStart, entry.selectionEnd];
    });
    assert.equal(value, c.value, c.what);
    if (c.selected) assert.deepEqual([start, end], c.selected, `${c.what}: still selected`);
  }
});

test('a bad entry gives the error box; Return on OK closes it and the focus goes back', async () => {
  await open(url);
  await tab.evaluate(() => { document.getElementById('Edit1').value = 'abc'; });
  await tab.click('#Button1');
  await tab.waitFor(() => document.getElementById('ErrorBox').open);
  const shown = await tab.evaluate(() => ({
    text: document.getElementById('ErrorBoxText').textContent,
    modal: document.getElementById('ErrorBox').matches(':modal'),
    focused: document.activeElement?.id,
  }));
  assert.deepEqual(shown, { text: "'abc' ist kein gültiger Integerwert.", modal: true, focused: 'ErrorBoxOk' });
  await tab.press(['Enter']);
  await tab.waitFor(() => !document.getElementById('ErrorBox').open);
  assert.equal(await tab.evaluate(() => document.activeElement?.id), 'Button1');
});

// A failure's message gets what the page shows: its address and title, the start of its text,
// the core's note, its marks (with the worker's reason where it could not keep the files),
// whether the worker serves it and what the worker keeps. Each found on its own, since an
// engine's own error page has no worker or cache to ask.
const explained = (promise) => promise.catch(async (error) => {
  const shown = await tab.evaluate(async () => {
    const found = {};
    const find = async (what, how) => {
      try {
        found[what] = await how();
      } catch (e) {
        found[what] = `(${e})`;
      }
    };
    await find('address', () => location.href);
    await find('title', () => document.title);
    await find('text', () => document.body?.innerText.slice(0, 200));
    await find('coreFailed', () => document.getElementById('CoreFailed')?.hidden === false);
    await find('marks', () => performance.getEntriesByType('mark').map((mark) => (mark.detail ? `${mark.name}: ${mark.detail}` : mark.name)));
    await find('served', () => Boolean(navigator.serviceWorker?.controller));
    await find('kept', async () => Promise.all((await caches.keys())
      .map(async (name) => [name, (await (await caches.open(name)).keys()).map((r) => r.url)])));
    return found;
  }).then(JSON.stringify, (e) => `no answer: ${e.message}`);
  error.message += `\nthe page: ${shown}`;
  throw error;
});

test('the served page reloads offline after the first visit, as the newest build, whatever its address', async () => {
  const offlineReady = () => explained(tab.waitFor(() => performance.getEntriesByName('zarnock-offline-ready').length > 0));
  const shown = () => tab.evaluate(() => document.querySelector('meta[name="build"]')?.content ?? 'first');
  // The first build, then a link to it, which the worker now sees.
  for (const address of [url, `${url}?welle=30&angehalten=1`]) {
    await open(address);
    await offlineReady();
  }
  // A new build (the same files with a mark in the page), opened by another link.
  const index = join(folders[0], 'index.html');
  writeFileSync(index, readFileSync(index, 'utf8').replace('<head>', '<head>\n<meta name="build" content="second">'));
  await open(`${url}?welle=12&angehalten=1`);
  assert.equal(await shown(), 'second');
  await offlineReady();
  server.closeAllConnections();
  await new Promise((resolve) => server.close(resolve));
  for (const address of [url, `${url}?welle=30&angehalten=1`]) {
    await explained(open(address, 2));
    const seen = await tab.evaluate(async () => ({
      coreFailed: !document.getElementById('CoreFailed').hidden,
      builds: (await caches.keys()).length,
    }));
    assert.deepEqual({ ...seen, build: await shown() }, { coreFailed: false, builds: 1, build: 'second' }, address);
  }
});

test('"Fenster" stands beside its radio buttons, on their line', async () => {
  await open(url);
  const [legend, first] = await tab.evaluate(() => ['.teach-window legend', '.teach-window input[type="radio"]']
    .map((selector) => document.querySelector(selector).getBoundingClientRect())
    .map((r) => ({ left: r.left, right: r.right, middle: (r.top + r.bottom) / 2 })));
  assert.ok(legend.right <= first.left, `caption ends at ${legend.right}, the first choice starts at ${first.left}`);
  assert.ok(Math.abs(legend.middle - first.middle) <= 2, `caption's middle at ${legend.middle}, the choice's at ${first.middle}`);
});

test('an address with a situation opens it: the strip is the native core\'s after the replay', async () => {
  await open(`${url}?welle=150&eingaben=20:30,90:200&angehalten=1`, 0);
  const state = await tab.evaluate(() => [document.getElementById('btnStop').textContent, document.getElementById('Pb').dataset.ticks]);
  assert.deepEqual(state, ['Start', '150']);
  const steps = ['tick:20', 'apply:30', 'tick:70', 'apply:200', 'tick:60'];
  assert.equal(stripDifference(await canvasStrip(), nativeStrip(steps)), null);
  await tab.waitFor(() => location.search === '?welle=150&eingaben=20:30,90:200&last=200&angehalten=1');
});

test('"Großansicht" shows the latest 20 waves in whole screen pixels, the core\'s pixels; "Von vorn" starts again', async () => {
  await open(`${url}?welle=140&eingaben=20:30&angehalten=1`, 0);
  await tab.evaluate(() => document.getElementById('LessonLarge').click());
  const view = await tab.evaluate(() => {
    const canvas = document.getElementById('LargeStrip');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let binary = '';
    for (let i = 0; i < data.length; i += 4) binary += String.fromCharCode(data[i], data[i + 1], data[i + 2]);
    return { width: canvas.width, height: canvas.height, rgb: btoa(binary) };
  });
  // The latest 20 of the waves 105 to 140 on the strip begin at column 160 (LargeViewTest.cpp).
  const factor = view.width / 201;
  assert.ok(Number.isInteger(factor) && factor >= 1 && view.height === 81 * factor, `${view.width} x ${view.height}`);
  const rgb = Buffer.from(view.rgb, 'base64');
  const strip = nativeStrip(['tick:20', 'apply:30', 'tick:120']);
  let differing = 0;
  for (let y = 0; y < view.height; ++y) {
    for (let x = 0; x < view.width; ++x) {
      const o = (y * view.width + x) * 3;
      const i = (Math.floor(y / factor) * STRIP_WIDTH + 160 + Math.floor(x / factor)) * 3;
      if (rgb[o] !== strip[i] || rgb[o + 1] !== strip[i + 1] || rgb[o + 2] !== strip[i + 2]) differing += 1;
    }
  }
  assert.equal(differing, 0);

  await tab.evaluate(() => document.getElementById('LessonRestart').click());
  await tab.waitFor(() => Number(document.getElementById('Pb').dataset.ticks) >= 1);
  const ticks = await stop();
  assert.ok(ticks < 100, `${ticks} ticks after "Von vorn"`);
  assert.equal(stripDifference(await canvasStrip(), nativeStrip([`tick:${ticks}`])), null);
});

// WebKitWebDriver keeps its window at least about 447 px wide, so a phone's 390 px are measured
// in a frame of that width, with the single file in it, in every engine alike.
test('on a phone (390 px) every control is at least 24 x 24, no table head is cut, no empty band under the legend', async () => {
  const folder = mkdtempSync(join(tmpdir(), 'zarnock-frame-'));
  folders.push(folder);
  const host = join(folder, 'phone.html');
  writeFileSync(host, `<!DOCTYPE html><html><body style="margin:0"><iframe src="${pathToFileURL(SINGLE_FILE).href}?welle=140&amp;angehalten=1" width="390" height="700" style="border:0"></iframe></body></html>`);
  await tab.goto(pathToFileURL(host).href);
  const inFrame = (fn) => tab.evaluateInFrame(fn);
  const deadline = Date.now() + 60000;
  while (!(await inFrame(() => performance.getEntriesByName('zarnock-ready').length > 0))) {
    assert.ok(Date.now() < deadline, 'the page in the frame is not ready within 60 s');
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  assertPhone(await inFrame(measurePhone));
});
