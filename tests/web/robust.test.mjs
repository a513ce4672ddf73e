// The page under conditions beyond the usual: entries of ten million characters, a core that
// does not load, and a server that has gone away or serves a newer build.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, rmSync, unlinkSync, writeFileSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { SITE, openPage, startBrowser, waitForTicks } from './browser.mjs';
import { serve } from '../../web/tools/serve.mjs';

let session;
const folders = [];
before(async () => {
  session = await startBrowser();
});
after(async () => {
  await session?.close();
  for (const folder of folders) rmSync(folder, { recursive: true, force: true });
});

// A copy of the built site that a test may change.
function siteCopy() {
  const folder = mkdtempSync(join(tmpdir(), 'zarnock-site-'));
  folders.push(folder);
  cpSync(SITE, folder, { recursive: true });
  return folder;
}

const stop = (server) => new Promise((resolve) => {
  server.closeAllConnections();
  server.close(resolve);
});

test('entries of ten million characters behave as on the desktop', async () => {
  const page = await openPage(session.browser, session.url);
  const n = 10_000_000;
  const shortened = (c) => `'${c.repeat(29)}\u2026${c.repeat(28)}' ist kein gültiger Integerwert.`;
  const cases = [
    { what: 'blanks, then 50', make: [' ', n - 2, '50'], load: 50 },
    { what: 'leading zeros, then 42', make: ['0', n - 2, '42'], load: 42 },
    { what: 'letters', make: ['x', n, ''], error: shortened('x') },
    { what: 'digits beyond the range', make: ['9', n, ''], error: shortened('9') },
  ];
  for (const c of cases) {
    const length = await page.$eval('#Edit1', (entry, [char, count, tail]) => {
      entry.value = char.repeat(count) + tail;
      return entry.value.length;
    }, c.make);
    assert.equal(length, n, `${c.what}: the entry holds it all`);
    await page.$eval('#Button1', (button) => button.click());
    const state = await page.evaluate(() => ({
      open: document.getElementById('ErrorBox').open,
      text: document.getElementById('ErrorBoxText').textContent,
    }));
    if (c.error) {
      assert.deepEqual([state.open, state.text], [true, c.error], c.what);
      await page.$eval('#ErrorBoxOk', (ok) => ok.click());
    } else {
      assert.equal(state.open, false, `${c.what}: ${state.text}`);
      // The new load takes effect with one of the next waves.
      await page.waitForFunction((load) => document.getElementById('PbDescription').textContent
        .startsWith(`Wirksame Last: ${load} %.`), { timeout: 60000 }, c.load);
    }
  }
  assert.deepEqual(page.pageErrors, []);
  await page.close();
});

test('a core that does not load leaves a German message in place of the strip and the controls disabled', async () => {
  const cases = [
    { what: 'the WebAssembly damaged', damage: (folder) => writeFileSync(join(folder, 'zarnock-core.wasm'), 'kein wasm') },
    { what: 'the core\'s script missing', damage: (folder) => unlinkSync(join(folder, 'zarnock-core.js')) },
  ];
  for (const c of cases) {
    const folder = siteCopy();
    c.damage(folder);
    const server = await serve(folder);
    const page = await session.browser.newPage();
    await page.goto(`http://127.0.0.1:${server.address().port}/`);
    await page.waitForFunction(() => !document.getElementById('CoreFailed').hidden, { timeout: 60000 });
    const state = await page.evaluate(() => {
      const message = document.getElementById('CoreFailed');
      const r = message.getBoundingClientRect();
      return {
        text: message.textContent,
        role: message.getAttribute('role'),
        shown: r.width > 300 && r.height > 20,
        strip: document.getElementById('Pb').hidden,
        disabled: ['Edit1', 'Button1', 'btnStop'].map((id) => document.getElementById(id).disabled),
      };
    });
    assert.deepEqual(state, {
      text: 'Der Programmkern ließ sich nicht laden. Bitte die Seite neu laden.',
      role: 'alert', shown: true, strip: true, disabled: [true, true, true],
    }, c.what);
    await page.close();
    await stop(server);
  }
});

test('a copy the worker could not keep is reported with its reason, asked for twice more, and never taken for kept', async () => {
  // The legend missing from the site: the page runs without it, but the worker cannot fetch
  // every file the page asked for, and the cache takes the whole list or none of it.
  const folder = siteCopy();
  unlinkSync(join(folder, 'legend.png'));
  const server = await serve(folder);
  const page = await session.browser.newPage();
  try {
    await page.goto(`http://127.0.0.1:${server.address().port}/`);
    await page.waitForFunction(() => performance.getEntriesByName('zarnock-offline-failed').length === 3
      || performance.getEntriesByName('zarnock-offline-ready').length > 0, { timeout: 60000 });
    const marks = await page.evaluate(() => ({
      kept: performance.getEntriesByName('zarnock-offline-ready').length,
      reasons: performance.getEntriesByName('zarnock-offline-failed').map((mark) => mark.detail.startsWith('not kept: ')),
    }));
    assert.deepEqual(marks, { kept: 0, reasons: [true, true, true] });
  } finally {
    await page.close();
    await stop(server);
  }
});

test('the served page reloads offline after the first visit, and a newly served build replaces it at the next visit', async () => {
  const folder = siteCopy();
  let server = await serve(folder);
  const { port } = server.address();
  const url = `http://127.0.0.1:${port}/`;
  const visit = async (what) => {
    const page = await session.browser.newPage();
    await page.goto(url);
    await waitForTicks(page, 1);
    const seen = await page.evaluate(() => document.querySelector('meta[name="build"]')?.content ?? 'first');
    return { page, seen, what };
  };

  let { page } = await visit('first visit');
  await page.waitForFunction(() => performance.getEntriesByName('zarnock-offline-ready').length > 0, { timeout: 60000 });
  await page.close();

  await stop(server);
  let result = await visit('offline');
  assert.equal(result.seen, 'first', 'offline, the kept page');
  await result.page.close();

  // A new build: the same files with a mark in the page.
  const index = join(folder, 'index.html');
  writeFileSync(index, readFileSync(index, 'utf8').replace('<head>', '<head>\n<meta name="build" content="second">'));
  server = await serve(folder, port);
  result = await visit('new build');
  assert.equal(result.seen, 'second', 'the new build at the next visit');
  await result.page.close();

  await stop(server);
  result = await visit('offline again');
  assert.equal(result.seen, 'second', 'offline, the new build kept');
  await result.page.close();
});
