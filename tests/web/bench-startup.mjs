// Prints the web edition's sizes and its start-up in headless Chromium: from navigation to the
// core being ready and to the first drawn tick, beside the load of a blank page from the same
// kind of server in the same run. A measurement, not a test.
//
//   node tests/web/bench-startup.mjs <site folder> <single file>     (after bash scripts/web.sh --build:
//   node tests/web/bench-startup.mjs build-web/web/site build-web/web/zarnock-web.html)
import { mkdtempSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import puppeteer from 'puppeteer-core';
import { serve } from '../../web/tools/serve.mjs';

const [site, single] = process.argv.slice(2);
const RUNS = 7;

const size = (file) => {
  const bytes = readFileSync(file);
  return `${bytes.length} B (gzip ${gzipSync(bytes, { level: 9 }).length} B)`;
};
console.log('sizes:');
const files = readdirSync(site, { recursive: true }).filter((file) => statSync(join(site, file)).isFile());
for (const file of files.sort()) console.log(`  ${file.padEnd(24)} ${size(join(site, file))}`);
console.log(`  ${'single file'.padEnd(24)} ${size(single)}  (gzipped to stay under 100 KB)`);

const blankDir = mkdtempSync(join(tmpdir(), 'zarnock-blank-'));
writeFileSync(join(blankDir, 'index.html'), '<!DOCTYPE html><html lang="de"><title>leer</title></html>');
const profile = mkdtempSync(join(tmpdir(), 'zarnock-chromium-'));
const servers = [await serve(site), await serve(blankDir)];
const [pageUrl, blankUrl] = servers.map((s) => `http://127.0.0.1:${s.address().port}/`);
const browser = await puppeteer.launch({
  executablePath: '/usr/bin/chromium',
  headless: true,
  userDataDir: profile,
  args: ['--headless=new', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync'],
});

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const figures = { blank: [], load: [], ready: [], firstTick: [] };
for (let run = 0; run < RUNS; ++run) {
  const blank = await browser.newPage();
  await blank.goto(blankUrl, { waitUntil: 'load' });
  figures.blank.push(await blank.evaluate(() => performance.getEntriesByType('navigation')[0].loadEventEnd));
  await blank.close();

  const page = await browser.newPage();
  await page.goto(pageUrl, { waitUntil: 'load' });
  await page.waitForFunction(() => performance.getEntriesByName('zarnock-first-tick').length > 0);
  const marks = await page.evaluate(() => ({
    load: performance.getEntriesByType('navigation')[0].loadEventEnd,
    ready: performance.getEntriesByName('zarnock-ready')[0].startTime,
    firstTick: performance.getEntriesByName('zarnock-first-tick')[0].startTime,
  }));
  for (const key of ['load', 'ready', 'firstTick']) figures[key].push(marks[key]);
  await page.close();
}
await browser.close();
for (const server of servers) server.close();
rmSync(profile, { recursive: true, force: true });
rmSync(blankDir, { recursive: true, force: true });

console.log(`start-up in headless Chromium, median of ${RUNS} runs, ms from navigation:`);
console.log(`  blank page loaded          ${median(figures.blank).toFixed(1)}`);
console.log(`  page loaded                ${median(figures.load).toFixed(1)}`);
console.log(`  core ready, timer started  ${median(figures.ready).toFixed(1)}`);
console.log(`  first tick drawn           ${median(figures.firstTick).toFixed(1)}  (one 500 ms interval after the start)`);
