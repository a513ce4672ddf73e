// Prints the web edition's quick start in each engine: from navigation to the strip drawn (the
// core ready, its first picture shown), beside a blank page's load in the same engine, served
// and as the single file from disk; the median of 9 visits each. Also where the time goes: the
// page's script started (the HTML, the style sheets and the scripts fetched), the core loaded (the
// WebAssembly fetched and compiled), and the whole page ready (the section "So funktioniert es"
// and the rest set up). A measurement, not a test.
// WebKit's MiniBrowser needs an X display:
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" node tests/web/bench-engines.mjs \
//       build-web/web/site build-web/web/zarnock-web.html [engine...]
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { ENGINES, launchEngine } from './engines.mjs';
import { serve } from '../../web/tools/serve.mjs';

const [site, single, ...chosen] = process.argv.slice(2);
const RUNS = 9;
const engines = chosen.length ? chosen : ENGINES;

const blankDir = mkdtempSync(join(tmpdir(), 'zarnock-blank-'));
writeFileSync(join(blankDir, 'index.html'), '<!DOCTYPE html><html lang="de"><title>leer</title></html>');
const servers = [await serve(site), await serve(blankDir)];
const [pageUrl, blankUrl] = servers.map((s) => `http://127.0.0.1:${s.address().port}/`);
const forms = [
  { what: 'served', page: pageUrl, blank: blankUrl },
  { what: 'single file', page: pathToFileURL(single).href, blank: pathToFileURL(join(blankDir, 'index.html')).href },
];
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

console.log(`ms from navigation, median of ${RUNS} visits: strip drawn (core ready) | blank page loaded | target`);
for (const name of engines) {
  const engine = await launchEngine(name);
  const tab = await engine.newTab();
  for (const form of forms) {
    const blank = [];
    const drawn = [];
    const loaded = [];
    const ready = [];
    const started = [];
    for (let run = 0; run < RUNS; ++run) {
      await tab.goto(form.blank);
      await tab.waitFor(() => document.readyState === 'complete' && performance.getEntriesByType('navigation')[0]?.loadEventEnd > 0);
      blank.push(await tab.evaluate(() => performance.getEntriesByType('navigation')[0].loadEventEnd));
      await tab.goto(form.page);
      await tab.waitFor(() => performance.getEntriesByName('zarnock-ready').length > 0);
      const marks = await tab.evaluate(() => ['zarnock-main', 'zarnock-core-loaded', 'zarnock-strip-drawn', 'zarnock-ready']
        .map((mark) => performance.getEntriesByName(mark)[0].startTime));
      started.push(marks[0]);
      loaded.push(marks[1]);
      drawn.push(marks[2]);
      ready.push(marks[3]);
    }
    const [d, b] = [median(drawn), median(blank)];
    const target = Math.max(1.5 * b, b + 100);
    const figure = (v) => v.toFixed(0).padStart(5);
    console.log(`  ${name.padEnd(9)} ${form.what.padEnd(12)} ${figure(d)} | ${figure(b)} | ${figure(target)} ${d <= target ? 'met   ' : 'missed'}`
      + ` (script started ${figure(median(started))}, core loaded ${figure(median(loaded))}, page ready ${figure(median(ready))})`);
  }
  await engine.close();
}
for (const server of servers) server.close();
rmSync(blankDir, { recursive: true, force: true });
