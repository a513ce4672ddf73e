// Prints what a very long paste costs the page in headless Chromium: a text of that many digits
// put on the clipboard and pasted into the entry with Shift+Insert (a real key press, as a user
// pastes), then a real click on "Setze Wert", which fails with the conversion error for any text
// that long. Measures the time from the key press until the entry holds the text and the page
// answers again, from the click until the error box is open, and the box's text. A measurement,
// not a test.
//
//   node tests/web/bench-paste.mjs <site folder> [<digits> ...]     (default 10000000)
import puppeteer from 'puppeteer-core';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { serve } from '../../web/tools/serve.mjs';

const [site, ...sizes] = process.argv.slice(2);
const counts = (sizes.length ? sizes : ['10000000']).map(Number);

const profile = mkdtempSync(join(tmpdir(), 'zarnock-chromium-'));
const server = await serve(site);
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
  headless: true,
  args: ['--headless=new', '--no-sandbox', '--disable-gpu', '--no-first-run', '--hide-scrollbars'],
  userDataDir: profile,
  defaultViewport: { width: 1004, height: 202 },
  protocolTimeout: 600000,
});
await browser.defaultBrowserContext().overridePermissions(new URL(url).origin, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);

const seconds = (ms) => `${(ms / 1000).toFixed(2).padStart(6)} s`;
for (const count of counts) {
  const page = await browser.newPage();
  await page.goto(url);
  await page.waitForFunction(() => performance.getEntriesByName('zarnock-ready').length > 0);
  await page.evaluate((n) => {
    let text = '';
    const block = '0123456789'.repeat(1000);
    while (text.length < n) text += block;
    return navigator.clipboard.writeText(text.slice(0, n));
  }, count);
  await page.click('#Edit1');
  // The click selects the whole entry once the browser has placed the caret.
  await page.waitForFunction(() => {
    const e = document.getElementById('Edit1');
    return e.selectionStart === 0 && e.selectionEnd === 2;
  }, { polling: 'raf' });
  await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 50)));

  let start = Date.now();
  await page.keyboard.down('Shift');
  await page.keyboard.press('Insert');
  await page.keyboard.up('Shift');
  const length = await page.$eval('#Edit1', (e) => e.value.length);
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve))));
  const pasted = Date.now() - start;

  start = Date.now();
  await page.click('#Button1');
  await page.waitForFunction(() => document.getElementById('ErrorBox').open, { timeout: 600000, polling: 5 });
  const boxed = Date.now() - start;
  const text = await page.$eval('#ErrorBoxText', (e) => e.textContent);
  await page.click('#ErrorBoxOk');
  console.log(`${String(count).padStart(9)} digits: paste ${seconds(pasted)} (entry holds ${length}); `
    + `box open ${seconds(boxed)} after the click: ${text}`);
  await page.close();
}
await browser.close();
server.close();
rmSync(profile, { recursive: true, force: true });
