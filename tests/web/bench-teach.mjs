// Prints what the section "So funktioniert es" costs the page's main thread per tick in headless
// Chromium: the time inside its refresh after each tick (the section counts it itself), with the
// table closed and open, and beside it a whole step (the core's tick, the strip and the section)
// with style and layout forced after it. Medians over several rounds of many steps, and the
// quietest round, since other work on a shared machine only ever adds. A measurement, not a test.
//
//   node tests/web/bench-teach.mjs <site folder> [single file]
//   (e.g. build/web-wasm/web/site build/web-wasm/web/zarnock-web.html)
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import puppeteer from 'puppeteer-core';
import { serve } from '../../web/tools/serve.mjs';

const [site, single] = process.argv.slice(2);
if (!site) throw new Error('usage: node bench-teach.mjs <site folder> [single file]');
const ROUNDS = 9;
const STEPS = 200;

const profile = mkdtempSync(join(tmpdir(), 'zarnock-chromium-'));
const server = await serve(site);
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
  headless: true,
  userDataDir: profile,
  args: ['--headless=new', '--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking'],
  defaultViewport: { width: 1024, height: 900 },
});
const page = await browser.newPage();
await page.goto(`http://127.0.0.1:${server.address().port}/`);
await page.waitForFunction(() => performance.getEntriesByName('zarnock-ready').length > 0);
await page.click('#btnStop');

// One round: STEPS steps forward ("Schritt vor" is one tick of the timer), each followed by style
// and layout; returns ms per step for the section alone and for the whole step.
const round = () => page.evaluate((count) => {
  const cost = document.getElementById('Teach').cost;
  const step = document.getElementById('TeachStep');
  const before = { ...cost };
  const start = performance.now();
  for (let i = 0; i < count; ++i) {
    step.click();
    void document.body.offsetHeight;
  }
  const whole = (performance.now() - start) / count;
  return { section: (cost.ms - before.ms) / (cost.refreshes - before.refreshes), whole };
}, STEPS);

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const measure = async () => {
  const rounds = [];
  for (let i = 0; i < ROUNDS; ++i) rounds.push(await round());
  const sections = rounds.map((r) => r.section);
  return { section: median(sections), least: Math.min(...sections), whole: median(rounds.map((r) => r.whole)) };
};
await round(); // the strip full, the code warm
const closed = await measure();
await page.click('#TeachTableButton');
const open = await measure();

const ms = (value) => `${value.toFixed(3)} ms`;
console.log(`main-thread time per tick, median of ${ROUNDS} rounds of ${STEPS} steps (target: the section at most 1 ms):`);
console.log(`  the section                   ${ms(closed.section)}   with the table open ${ms(open.section)}`);
console.log(`  the section, quietest round   ${ms(closed.least)}   with the table open ${ms(open.least)}`);
console.log(`  whole step, layout included   ${ms(closed.whole)}   with the table open ${ms(open.whole)}`);
if (single) {
  const bytes = readFileSync(single);
  console.log(`single file: ${bytes.length} B, gzipped ${gzipSync(bytes, { level: 9 }).length} B (limit 100 KB gzipped)`);
}

await browser.close();
server.close();
rmSync(profile, { recursive: true, force: true });
