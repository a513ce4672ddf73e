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

// The builds the worker keeps, each with the addresses it holds, and the build its page is.
const keptBuilds = (page) => page.evaluate(async () => Promise.all((await caches.keys()).map(async (name) => {
  const cache = await caches.open(name);
  const page = await (await cache.match(location.origin + '/'))?.text();
  return {
    page: page === undefined ? 'none' : /<meta name="build" content="(\w+)">/.exec(page)?.[1] ?? 'first',
    addresses: (await cache.keys()).map((request) => request.url.slice(location.origin.length)).sort(),
  };
})));

const offlineReady = (page) =>
  page.waitForFunction(() => performance.getEntriesByName('zarnock-offline-ready').length > 0, { timeout: 60000 });

test('the offline copy follows the build: one copy of the page whatever its address, the newest build on reload and in a new tab', async () => {
  const folder = siteCopy();
  let server = await serve(folder);
  const { port } = server.address();
  const url = `http://127.0.0.1:${port}/`;
  // A shared link: the page puts the situation it shows into its address at once.
  const link = `${url}?welle=30&eingaben=10:40&angehalten=1`;
  const shown = (page) => page.evaluate(() => document.querySelector('meta[name="build"]')?.content ?? 'first');
  const visit = async (address) => {
    const page = await session.browser.newPage();
    await page.goto(address);
    await waitForTicks(page, 1);
    return page;
  };
  // One build kept, with the page once, under the site's address, and none with a query.
  const assertOneBuild = async (page, build, what) => {
    const builds = await keptBuilds(page);
    assert.equal(builds.length, 1, `${what}: ${JSON.stringify(builds)}`);
    assert.equal(builds[0].page, build, what);
    assert.ok(builds[0].addresses.includes('/') && builds[0].addresses.every((address) => !address.includes('?')),
      `${what}: ${builds[0].addresses}`);
  };

  // The link opened once the worker runs, so that the worker sees it.
  let page = await visit(url);
  await offlineReady(page);
  await page.close();
  page = await visit(link);
  await offlineReady(page);
  await assertOneBuild(page, 'first', 'the first build by the site\'s address and by the link');
  await page.close();

  await stop(server);
  page = await visit(link);
  assert.equal(await shown(page), 'first', 'offline, the kept page');
  await page.close();

  // A new build: the same files with a mark in the page.
  const index = join(folder, 'index.html');
  writeFileSync(index, readFileSync(index, 'utf8').replace('<head>', '<head>\n<meta name="build" content="second">'));
  server = await serve(folder, port);
  // Another link, which the page rewrites at once: the reload asks for an address never seen.
  const another = `${url}?welle=12&angehalten=1`;
  page = await visit(another);
  assert.equal(await shown(page), 'second', 'the new build at the next visit');
  await offlineReady(page);

  await page.waitForFunction((address) => location.href !== address, { timeout: 60000 }, another);
  await stop(server);
  await page.reload();
  await waitForTicks(page, 1);
  assert.equal(await shown(page), 'second', 'offline, a reload of the address the page wrote');
  await page.close();
  page = await visit(link);
  assert.equal(await shown(page), 'second', 'offline, the link in a new tab');
  await assertOneBuild(page, 'second', 'the older build removed');
  await page.close();
});

// A server in front of the site that takes each connection and answers when answerAfter(request)
// resolves: late, or never.
async function slowServer(site, answerAfter) {
  const server = createServer((request, response) => {
    answerAfter(request).then(() => {
      if (!site.listening) {
        response.destroy();
        return;
      }
      const { address, port } = site.address();
      const forward = httpRequest({ host: address, port, path: request.url, method: request.method, headers: request.headers },
        (answer) => {
          response.writeHead(answer.statusCode, answer.headers);
          answer.pipe(response);
        });
      forward.on('error', () => response.destroy());
      request.pipe(forward);
    });
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return server;
}

test('a server that accepts but never answers: the kept copy answers in its place', async () => {
  const site = await serve(siteCopy());
  let answering = true;
  const server = await slowServer(site, () => (answering ? Promise.resolve() : new Promise(() => {})));
  const url = `http://127.0.0.1:${server.address().port}/`;
  let page = await session.browser.newPage();
  try {
    await page.goto(url);
    await offlineReady(page);
    await page.close();

    answering = false;
    // The deadline only guards the test: without the copy the page would wait as long as the
    // browser does (minutes).
    page = await session.browser.newPage();
    await page.goto(`${url}?welle=5&angehalten=1`, { timeout: 60000 });
    await waitForTicks(page, 1);
    assert.equal(await page.evaluate(() => document.getElementById('CoreFailed').hidden), true);
  } finally {
    await page.close();
    await stop(server);
    await stop(site);
  }
});

test('without a kept copy, a page that the server answers late still comes from the server', async () => {
  const site = await serve(siteCopy());
  let late = false;
  // The page, later than the worker waits before it looks for a copy.
  const server = await slowServer(site, (request) => new Promise((resolve) => {
    setTimeout(resolve, late && request.headers['sec-fetch-mode'] === 'navigate' ? 6000 : 0);
  }));
  const url = `http://127.0.0.1:${server.address().port}/`;
  const page = await session.browser.newPage();
  try {
    await page.goto(url);
    await offlineReady(page);
    await page.evaluate(async () => Promise.all((await caches.keys()).map((name) => caches.delete(name))));
    assert.deepEqual(await keptBuilds(page), [], 'no copy kept');
    late = true;
    await page.goto(`${url}?welle=5&angehalten=1`, { timeout: 60000 });
    await waitForTicks(page, 1);
    assert.equal(await page.evaluate(() => Boolean(navigator.serviceWorker.controller)), true, 'through the worker');
  } finally {
    await page.close();
    await stop(server);
    await stop(site);
  }
});
