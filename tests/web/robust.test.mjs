// The page under conditions beyond the usual: entries of ten million characters, a core that
// does not load, and a server that has gone away or serves a newer build.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, rmSync, writeFileSync, readFileSync } from 'node:fs';
import { createServer, request as httpRequest } from 'node:http';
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
  // The page with its core inside damaged: the WebAssembly, or the core's script left out.
  const damaged = (folder, change) => {
    const index = join(folder, 'index.html');
    const html = readFileSync(index, 'utf8');
    const changed = change(html);
    assert.notEqual(changed, html, 'the damage applies');
    writeFileSync(index, changed);
  };
  const cases = [
    {
      what: 'the WebAssembly damaged',
      damage: (html) => html.replace(/(<script type="application\/octet-stream" id="CoreWasm">)[^<]*/,
        (_, tag) => tag + Buffer.from('kein wasm').toString('base64')),
    },
    {
      what: 'the core\'s script left out',
      damage: (html) => html.replace(/(<\/script>\n)<script>\n[\s\S]*?<\/script>/, '$1'),
    },
  ];
  for (const c of cases) {
    const folder = siteCopy();
    damaged(folder, c.damage);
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

test('the served page runs under its security policy: its own inline code runs, code put into it later does not', async () => {
  const page = await session.browser.newPage();
  try {
    await page.evaluateOnNewDocument(() => {
      window.refused = [];
      document.addEventListener('securitypolicyviolation', (event) => window.refused.push(event.violatedDirective));
    });
    await page.goto(session.url);
    await page.waitForFunction(() => performance.getEntriesByName('zarnock-ready').length > 0, { timeout: 60000 });
    const before = await page.evaluate(() => ({
      refused: [...window.refused],
      margin: getComputedStyle(document.body).margin,
    }));
    assert.deepEqual(before, { refused: [], margin: '0px' }, 'the page as served, its style sheets applied');
    const after = await page.evaluate(async () => {
      const script = document.createElement('script');
      script.textContent = 'window.injected = true;';
      const style = document.createElement('style');
      style.textContent = 'body { margin: 77px; }';
      document.head.append(script, style);
      await new Promise((resolve) => setTimeout(resolve, 100));
      return { injected: window.injected ?? false, margin: getComputedStyle(document.body).margin, refused: window.refused.sort() };
    });
    assert.deepEqual(after, { injected: false, margin: '0px', refused: ['script-src-elem', 'style-src-elem'] });
  } finally {
    await page.close();
  }
});

test('a copy the worker could not keep is reported with its reason, asked for twice more, and never taken for kept', async () => {
  // The page reaches the browser, but every later fetch of it fails, as when the server goes
  // away after the visit: the worker cannot fetch every file the page asked for, and the cache
  // takes the whole list or none of it.
  const server = await serve(siteCopy());
  const gate = createServer((request, response) => {
    if (request.url === '/' && request.headers['sec-fetch-mode'] !== 'navigate') {
      response.writeHead(503).end();
      return;
    }
    const { address, port } = server.address();
    request.pipe(httpRequest({ host: address, port, path: request.url, method: request.method, headers: request.headers },
      (answer) => {
        response.writeHead(answer.statusCode, answer.headers);
        answer.pipe(response);
      }));
  });
  await new Promise((resolve) => gate.listen(0, '127.0.0.1', resolve));
  const page = await session.browser.newPage();
  try {
    await page.goto(`http://127.0.0.1:${gate.address().port}/`);
    await page.waitForFunction(() => performance.getEntriesByName('zarnock-offline-failed').length === 3
      || performance.getEntriesByName('zarnock-offline-ready').length > 0, { timeout: 60000 });
    const marks = await page.evaluate(() => ({
      kept: performance.getEntriesByName('zarnock-offline-ready').length,
      reasons: performance.getEntriesByName('zarnock-offline-failed').map((mark) => mark.detail.startsWith('not kept: ')),
    }));
    assert.deepEqual(marks, { kept: 0, reasons: [true, true, true] });
  } finally {
    await page.close();
    await stop(gate);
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
