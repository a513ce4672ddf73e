// One way to drive each of the three browser engines, for the tests that run in all of them:
// Chromium over the DevTools protocol and Firefox ESR over WebDriver BiDi (both with puppeteer-
// core), and WebKitGTK through WebKitWebDriver with its MiniBrowser (classic WebDriver over HTTP;
// MiniBrowser needs an X display, which ctest gives it with xvfb-run).
//
// A tab offers what those tests need and nothing more: open an address, run a function in the
// page, wait for a state, press keys, click, take a screenshot, resize.
import { spawn } from 'node:child_process';
import { createServer } from 'node:net';
import puppeteer from 'puppeteer-core';

export const ENGINES = ['chromium', 'firefox', 'webkit'];

const CHROMIUM_FLAGS = [
  '--headless=new', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--force-color-profile=srgb', '--hide-scrollbars',
  // German as the browser's language, which chooses the teaching's (see browser.mjs).
  '--accept-lang=de-DE,de',
];

// Deadline of a wait: it guards a busy machine, it does not measure.
const WAIT = 60000;

// Puppeteer's own tab, for Chromium and Firefox.
class PuppeteerTab {
  constructor(page) {
    this.page = page;
  }

  async goto(url) {
    await this.page.goto(url);
  }

  evaluate(fn, ...args) {
    return this.page.evaluate(fn, ...args);
  }

  async waitFor(fn, arg, timeout = WAIT) {
    await this.page.waitForFunction(fn, { timeout, polling: 50 }, arg);
  }

  async press(keys) {
    for (const key of keys) await this.page.keyboard.press(key);
  }

  click(selector) {
    return this.page.click(selector);
  }

  screenshot() {
    return this.page.screenshot({ type: 'png' });
  }

  // Runs a function in the page's first frame.
  async evaluateInFrame(fn, ...args) {
    const frame = this.page.mainFrame().childFrames()[0];
    return frame.evaluate(fn, ...args);
  }

  resize(width, height) {
    return this.page.setViewport({ width, height });
  }

  close() {
    return this.page.close();
  }
}

async function launchPuppeteer(engine) {
  const browser = engine === 'firefox'
    ? await puppeteer.launch({
      browser: 'firefox',
      executablePath: process.env.FIREFOX ?? '/usr/bin/firefox-esr',
      headless: true,
      protocol: 'webDriverBiDi',
      defaultViewport: { width: 1280, height: 720 },
      // Firefox's own choice of colours and fonts must not depend on the machine.
      // German as the browser's language, which chooses the teaching's.
      extraPrefsFirefox: {
        'ui.systemUsesDarkTheme': 0, 'layout.css.prefers-color-scheme.content-override': 1, 'intl.accept_languages': 'de-DE,de',
      },
    })
    : await puppeteer.launch({
      executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
      headless: true,
      args: CHROMIUM_FLAGS,
      defaultViewport: { width: 1280, height: 720 },
    });
  return {
    async newTab() {
      return new PuppeteerTab(await browser.newPage());
    },
    close: () => browser.close(),
  };
}

// The WebDriver keys for the key names that puppeteer uses.
const WEBDRIVER_KEYS = {
  Backspace: '\uE003', Tab: '\uE004', Enter: '\uE007', Shift: '\uE008', Control: '\uE009',
  Escape: '\uE00C', End: '\uE010', Home: '\uE011', ArrowLeft: '\uE012', ArrowUp: '\uE013',
  ArrowRight: '\uE014', ArrowDown: '\uE015', Insert: '\uE016', Delete: '\uE017',
};

const freePort = () => new Promise((resolve, reject) => {
  const probe = createServer();
  probe.once('error', reject);
  probe.listen(0, '127.0.0.1', () => {
    const { port } = probe.address();
    probe.close(() => resolve(port));
  });
});

// WebKitWebDriver's session is one window with one tab; newTab hands out that tab.
class WebDriverTab {
  constructor(call) {
    this.call = call;
  }

  async goto(url) {
    await this.call('POST', '/url', { url });
  }

  // The function runs as an async script; a rejection comes back as an error of the test.
  async evaluate(fn, ...args) {
    const script = `const done = arguments[arguments.length - 1];
      Promise.resolve().then(() => (${fn}).apply(null, Array.from(arguments).slice(0, -1)))
        .then((value) => done({ value: value === undefined ? null : value }),
              (error) => done({ error: String(error && error.stack || error) }));`;
    const result = await this.call('POST', '/execute/async', { script, args });
    if (result.error) throw new Error(`in the page: ${result.error}`);
    return result.value;
  }

  async waitFor(fn, arg, timeout = WAIT) {
    const deadline = Date.now() + timeout;
    for (;;) {
      if (await this.evaluate(fn, arg)) return;
      if (Date.now() > deadline) throw new Error(`waited ${timeout} ms in vain for ${fn}`);
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  }

  async press(keys) {
    const actions = [];
    for (const key of keys) {
      const value = WEBDRIVER_KEYS[key] ?? key;
      actions.push({ type: 'keyDown', value }, { type: 'keyUp', value });
    }
    await this.call('POST', '/actions', { actions: [{ type: 'key', id: 'keyboard', actions }] });
    await this.call('DELETE', '/actions');
  }

  async click(selector) {
    const found = await this.call('POST', '/element', { using: 'css selector', value: selector });
    const element = Object.values(found)[0];
    await this.call('POST', `/element/${element}/click`, {});
  }

  async screenshot() {
    return Buffer.from(await this.call('GET', '/screenshot'), 'base64');
  }

  // Runs a function in the page's first frame.
  async evaluateInFrame(fn, ...args) {
    await this.call('POST', '/frame', { id: 0 });
    try {
      return await this.evaluate(fn, ...args);
    } finally {
      await this.call('POST', '/frame', { id: null });
    }
  }

  // WebKitWebDriver keeps the window at least about 447 px wide; the page's own width is what
  // counts, so the window grows by what its frame takes.
  async resize(width, height) {
    await this.call('POST', '/window/rect', { width, height });
    const inner = await this.evaluate(() => [innerWidth, innerHeight]);
    const rect = await this.call('GET', '/window/rect');
    await this.call('POST', '/window/rect', { width: rect.width + width - inner[0], height: rect.height + height - inner[1] });
  }

  close() {}
}

async function launchWebKit() {
  const port = await freePort();
  // German as the browser's language (WebKitGTK takes it from LANGUAGE), which chooses the teaching's.
  const driver = spawn(process.env.WEBKIT_WEBDRIVER ?? 'WebKitWebDriver', [`--port=${port}`],
    { stdio: 'ignore', env: { ...process.env, LANGUAGE: 'de_DE:de' } });
  const base = `http://127.0.0.1:${port}`;
  const request = async (method, path, body) => {
    const response = await fetch(base + path, {
      method,
      headers: { 'Content-Type': 'application/json; charset=utf-8' },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const answer = await response.json();
    if (!response.ok) throw new Error(`WebDriver ${method} ${path}: ${answer.value?.error}: ${answer.value?.message}`);
    return answer.value;
  };
  // The driver listens a moment after it starts.
  const deadline = Date.now() + WAIT;
  for (;;) {
    try {
      await request('GET', '/status');
      break;
    } catch (error) {
      if (Date.now() > deadline) throw error;
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
  }
  const binary = process.env.MINIBROWSER ?? '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
  const session = await request('POST', '/session', {
    capabilities: { alwaysMatch: { browserName: 'MiniBrowser', 'webkitgtk:browserOptions': { binary, args: ['--automation'] } } },
  });
  const call = (method, path, body) => request(method, `/session/${session.sessionId}${path}`, body);
  await call('POST', '/timeouts', { script: WAIT });
  const tab = new WebDriverTab(call);
  await tab.resize(1280, 720);
  return {
    async newTab() {
      return tab;
    },
    async close() {
      await call('DELETE', '').catch(() => {});
      driver.kill();
    },
  };
}

// The engine that ZARNOCK_ENGINE names (chromium unless set).
export function launchEngine(engine = process.env.ZARNOCK_ENGINE ?? 'chromium') {
  if (!ENGINES.includes(engine)) throw new Error(`no engine ${engine}; one of ${ENGINES.join(', ')}`);
  return engine === 'webkit' ? launchWebKit() : launchPuppeteer(engine);
}
