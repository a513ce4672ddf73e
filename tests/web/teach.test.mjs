// The section "So funktioniert es" in headless Chromium, in real time: its sentences, lane and
// strip against the native core step by step, steps back to the same pixels, the controls while
// running, the quiet live region, the keys on the lane and the mains view, the table, and the
// drawings under the strip's segments on a wide and a narrow screen.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import {
  canvasStrip, clickById, nativeStrip, nativeTeaching, openPage, startBrowser, stripDifference, ticksOf, waitForTicks,
} from './browser.mjs';

let session;
before(async () => {
  session = await startBrowser();
});
after(async () => {
  await session?.close();
});

const text = (page, id) => page.$eval(`#${id}`, (e) => e.textContent);
const disabled = (page, id) => page.$eval(`#${id}`, (b) => b.disabled);
const laneData = (page) => page.$eval('#TeachLane', (c) => c.drawn
  .map((w) => `${w.n}:${w.seg}:${w.sum}:${w.on ? 1 : 0}`).join(' '));
// The lane as the core describes it: the waves on the strip with their segment, sum and state.
// Its waves are [n, seg, before, load, sum, after, on, adopted, newLoad].
const laneOf = (state) => state.waves.filter(([, seg]) => seg >= 0)
  .map(([n, seg, , , sum, , on]) => `${n}:${seg}:${sum}:${on}`).join(' ');

// A page stopped and taken back to where it opened, then `steps` steps forward; with `apply`,
// that entry text is applied first (while stopped). Returns the page and the native steps.
async function stoppedAt(steps, apply) {
  const page = await openPage(session.browser, session.url);
  await clickById(page, 'btnStop');
  const ticks = await ticksOf(page);
  await page.evaluate((n) => {
    for (let i = 0; i < n; ++i) document.getElementById('TeachBack').click();
  }, ticks);
  assert.equal(await ticksOf(page), 0, 'back at the start');
  assert.equal(await disabled(page, 'TeachBack'), true, 'no step back at the start');
  const native = [`tick:${ticks}`, `back:${ticks}`];
  if (apply !== undefined) {
    await page.$eval('#Edit1', (entry, t) => { entry.value = t; }, apply);
    await clickById(page, 'Button1');
    native.push(`apply:${apply}`);
  }
  await page.evaluate((n) => {
    for (let i = 0; i < n; ++i) document.getElementById('TeachStep').click();
  }, steps);
  native.push(`tick:${steps}`);
  return { page, native };
}

// Five steps forward from a known wave: what the section says (independent expectations for the
// first row), its lane and the strip equal the native core's; then five steps back give the
// same pixels, lane and sentence as before each step.
const FIVE_STEPS = [
  {
    what: 'from wave 7 with 50 waiting: the adoption on wave 10',
    from: 7,
    apply: '50',
    sentences: [
      'Welle 8: Summe 70 + 10 = 80 < 100 → Triac aus',
      'Welle 9: Summe 80 + 10 = 90 < 100 → Triac aus',
      'Welle 10: Summe 90 + 10 = 100 ≥ 100 → Triac an, neue Summe 0, neue Last 50 % wirksam ab der nächsten Welle',
      'Welle 11: Summe 0 + 50 = 50 < 100 → Triac aus',
      'Welle 12: Summe 50 + 50 = 100 ≥ 100 → Triac an, neue Summe 0',
    ],
  },
  {
    what: 'from wave 99 at load 10 through the wipe at wave 103',
    from: 99,
    sentences: [
      'Welle 100: Summe 90 + 10 = 100 ≥ 100 → Triac an, neue Summe 0',
      'Welle 101: Summe 0 + 10 = 10 < 100 → Triac aus',
      'Welle 102: Summe 10 + 10 = 20 < 100 → Triac aus',
      'Welle 103: Summe 20 + 10 = 30 < 100 → Triac aus',
      'Welle 104: Summe 30 + 10 = 40 < 100 → Triac aus',
    ],
  },
  {
    what: 'load 200 from wave 20: the 8-bit sum wraps',
    from: 20,
    apply: '200',
    sentences: null, // as the native core says
  },
];

for (const row of FIVE_STEPS) {
  test(`five steps forward and back, ${row.what}`, async () => {
    const { page, native } = await stoppedAt(row.from, row.apply);
    const before = [];
    for (let i = 0; i < 5; ++i) {
      before.push({ strip: await canvasStrip(page), lane: await laneData(page), sentence: await text(page, 'TeachSentence') });
      await page.click('#TeachStep');
      native.push('tick:1');
      const core = nativeTeaching(native);
      const sentence = await text(page, 'TeachSentence');
      assert.equal(sentence, core.sentence, `step ${i + 1}: sentence`);
      if (row.sentences) assert.equal(sentence, row.sentences[i], `step ${i + 1}: sentence`);
      assert.equal(await text(page, 'TeachLive'), core.spoken, `step ${i + 1}: spoken`);
      assert.doesNotMatch(core.spoken, /[≥<→=+−]/, `step ${i + 1}: spoken in words`);
      assert.equal(await laneData(page), laneOf(core), `step ${i + 1}: lane`);
      const difference = stripDifference(await canvasStrip(page), nativeStrip(native));
      assert.equal(difference, null, `step ${i + 1}: strip: ${difference}`);
    }
    if (row.apply === '200') assert.match(await text(page, 'TeachSentence'), / − 256 = /);
    for (let i = 4; i >= 0; --i) {
      await page.click('#TeachBack');
      const difference = stripDifference(await canvasStrip(page), before[i].strip);
      assert.equal(difference, null, `back to before step ${i + 1}: ${difference}`);
      assert.equal(await laneData(page), before[i].lane, `back to before step ${i + 1}: lane`);
      assert.equal(await text(page, 'TeachSentence'), before[i].sentence, `back to before step ${i + 1}: sentence`);
    }
    assert.equal(await ticksOf(page), row.from);
    assert.deepEqual(page.pageErrors, []);
    await page.close();
  });
}

test('the step buttons work only while stopped; pause and run are spoken, the ticks are not', async () => {
  const page = await openPage(session.browser, session.url);
  await waitForTicks(page, 1);
  const states = [
    { what: 'running', click: false, back: true, step: true, live: '' },
    { what: 'stopped', click: true, back: false, step: false, live: 'Angehalten' },
    { what: 'running again', click: true, back: true, step: true, live: 'Läuft' },
  ];
  for (const row of states) {
    if (row.click) await page.click('#btnStop');
    assert.equal(await disabled(page, 'TeachBack'), row.back, `${row.what}: "Schritt zurück" disabled`);
    assert.equal(await disabled(page, 'TeachStep'), row.step, `${row.what}: "Schritt vor" disabled`);
    assert.equal(await text(page, 'TeachLive'), row.live, `${row.what}: spoken`);
  }

  // Over six ticks of running (3 s), the live region says nothing new (it may be emptied), while
  // the lane goes on.
  await page.evaluate(() => {
    window.liveChanges = 0;
    const live = document.getElementById('TeachLive');
    new MutationObserver(() => { if (live.textContent !== '') window.liveChanges += 1; })
      .observe(live, { childList: true, characterData: true, subtree: true });
  });
  const from = await ticksOf(page);
  await waitForTicks(page, from + 6);
  assert.equal(await page.evaluate(() => window.liveChanges), 0);
  assert.notEqual(await text(page, 'TeachSentence'), 'Noch keine Welle.');
  assert.deepEqual(page.pageErrors, []);
  await page.close();
});

test('"Langsam" makes a wave last 2 s, and the note says how much slower than the mains', async () => {
  const page = await openPage(session.browser, session.url);
  await page.click('#TeachSlow');
  assert.match(await text(page, 'TeachMainsNote'), /20 ms; das Bild zeigt sie 100-mal langsamer \(2 s je Welle\)/);
  assert.equal(await page.evaluate(() => document.getElementById('TeachSlow').checked), true);
  await page.click('#TeachSlow');
  assert.match(await text(page, 'TeachMainsNote'), /20 ms; das Bild zeigt sie 25-mal langsamer \(500 ms je Welle\)/);
  await page.close();
});

// Stopped after wave 12 at load 10 (waves 3 to 12 on the strip), each key on the focused view
// moves one wave and reads it.
const KEYS = [
  { key: null, reads: 'Welle 12 von 12: Triac aus; Summe vorher 10, nachher 20', now: 10 },
  { key: 'ArrowLeft', reads: 'Welle 11 von 12: Triac aus; Summe vorher 0, nachher 10', now: 9 },
  { key: 'ArrowLeft', reads: 'Welle 10 von 12: Triac an; Summe vorher 90, nachher 0', now: 8 },
  { key: 'Home', reads: 'Welle 3 von 12: Triac aus; Summe vorher 20, nachher 30', now: 1 },
  { key: 'ArrowLeft', reads: 'Welle 3 von 12: Triac aus; Summe vorher 20, nachher 30', now: 1 },
  { key: 'ArrowRight', reads: 'Welle 4 von 12: Triac aus; Summe vorher 30, nachher 40', now: 2 },
  { key: 'End', reads: 'Welle 12 von 12: Triac aus; Summe vorher 10, nachher 20', now: 10 },
  { key: 'ArrowRight', reads: 'Welle 12 von 12: Triac aus; Summe vorher 10, nachher 20', now: 10 },
  { key: 'ArrowDown', reads: 'Welle 11 von 12: Triac aus; Summe vorher 0, nachher 10', now: 9 },
  { key: 'PageDown', reads: 'Welle 3 von 12: Triac aus; Summe vorher 20, nachher 30', now: 1 },
  { key: 'ArrowUp', reads: 'Welle 4 von 12: Triac aus; Summe vorher 30, nachher 40', now: 2 },
  { key: 'PageUp', reads: 'Welle 12 von 12: Triac aus; Summe vorher 10, nachher 20', now: 10 },
];

for (const view of ['TeachLane', 'TeachMains']) {
  test(`keys on the ${view === 'TeachLane' ? 'lane' : 'mains view'} move one wave and read it`, async () => {
    const { page } = await stoppedAt(12);
    await page.focus(`#${view}`); // focus alone chooses the latest wave
    for (const row of KEYS) {
      if (row.key) await page.keyboard.press(row.key);
      const slider = await page.$eval(`#${view}`, (c) => ({
        text: c.getAttribute('aria-valuetext'), now: Number(c.getAttribute('aria-valuenow')), max: Number(c.getAttribute('aria-valuemax')),
      }));
      // The mains view says what the mains did, not the lane's words again.
      const reads = view === 'TeachLane' ? row.reads : row.reads.replace(/^(Welle \d+ von \d+): Triac (an|aus);.*$/,
        (_, wave, on) => `${wave}, Netzspannung: ganze Welle ${on === 'an' ? 'durchgelassen, Strom fließt' : 'gesperrt, kein Strom'}`);
      assert.deepEqual(slider, { text: reads, now: row.now, max: 10 }, `after ${row.key ?? 'focus'}`);
      assert.equal(await text(page, 'TeachReadout'), row.reads, `after ${row.key ?? 'focus'}: the readout`);
    }
    assert.equal(await page.evaluate(() => document.activeElement.id), view, 'the keys keep the focus');
    await page.close();
  });
}

test('"Schritt zurück" hands the focus to "Schritt vor" when it reaches the start; the lane reads the latest wave', async () => {
  const { page } = await stoppedAt(1);
  await page.focus('#TeachBack');
  await page.keyboard.press('Enter');
  assert.equal(await disabled(page, 'TeachBack'), true);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'TeachStep');
  // Chosen on the lane, then stepped on with the buttons: focus reads the latest wave again.
  for (let i = 0; i < 12; ++i) await page.keyboard.press('Enter');
  await page.focus('#TeachLane');
  await page.keyboard.press('Home');
  await page.focus('#TeachStep');
  await page.keyboard.press('Enter');
  await page.focus('#TeachLane');
  assert.equal(await page.$eval('#TeachLane', (c) => c.getAttribute('aria-valuetext')),
    'Welle 13 von 13: Triac aus; Summe vorher 20, nachher 30');
  await page.close();
});

test('a click or tap on a bar or a sine period chooses that wave and shows it in the readout', async () => {
  const { page } = await stoppedAt(12); // waves 3 to 12 in segments 0 to 9
  await page.setViewport({ width: 1024, height: 800 });
  await page.$eval('#TeachFit', (e) => e.scrollIntoView());
  for (const [view, segment, reads] of [
    ['TeachLane', 4, 'Welle 7 von 12: Triac aus; Summe vorher 60, nachher 70'],
    ['TeachMains', 7, 'Welle 10 von 12: Triac an; Summe vorher 90, nachher 0'],
    ['TeachLane', 50, 'Welle 10 von 12: Triac an; Summe vorher 90, nachher 0'], // no wave there: unchanged
  ]) {
    const box = await page.$eval(`#${view}`, (c) => { const r = c.getBoundingClientRect(); return { x: r.left, y: r.top, w: r.width, h: r.height }; });
    await page.mouse.click(box.x + ((segment * 10 + 5) / 1001) * box.w, box.y + box.h / 2);
    assert.equal(await text(page, 'TeachReadout'), reads, `${view}, segment ${segment}`);
    assert.equal(await page.$eval('#TeachLane', (c) => c.getAttribute('aria-valuetext')), reads);
  }
  await page.touchscreen.tap(...await page.$eval('#TeachLane', (c) => {
    const r = c.getBoundingClientRect();
    return [r.left + (25 / 1001) * r.width, r.top + r.height / 2];
  }));
  assert.equal(await text(page, 'TeachReadout'), 'Welle 5 von 12: Triac aus; Summe vorher 40, nachher 50', 'tap');
  await page.close();
});

test('"Als Tabelle" shows the last 100 waves, the latest first', async () => {
  const { page } = await stoppedAt(120);
  assert.equal(await page.$eval('#TeachTableBox', (b) => b.hidden), true);
  await page.click('#TeachTableButton');
  assert.equal(await page.$eval('#TeachTableButton', (b) => b.getAttribute('aria-expanded')), 'true');
  const rows = await page.$$eval('#TeachTable tbody tr', (trs) => trs.map((tr) => [...tr.cells].map((c) => c.textContent)));
  assert.equal(rows.length, 100);
  assert.deepEqual(rows[0], ['120', '90', '10', '100', 'an', '0', '']);
  assert.deepEqual(rows[1], ['119', '80', '10', '90', 'aus', '90', '']);
  assert.deepEqual(rows[99], ['21', '0', '10', '10', 'aus', '10', '']);
  await page.close();
});

// Stopped after wave 130, the load applied at the start and taken on wave 10: waves 105 to 130
// are on the strip. Figures worked out by hand from the rule.
const SPREAD = [
  {
    load: '50', windows: {
      10: ['5 von 10 Wellen an', '5 bis 5 an (120 Wellen)', '5 bis 5 an', '0 bis 10 an'],
      20: ['10 von 20 Wellen an', '10 bis 10 an (120 Wellen)', '10 bis 10 an', '0 bis 20 an'],
      50: ['25 von 50 Wellen an', '25 bis 25 an (120 Wellen)', '25 bis 25 an', '0 bis 50 an'],
    },
    block: 'Block (50 an, dann 50 aus)',
    angle: 'α = 90,0°, 5,00 ms nach dem Nulldurchgang',
    switching: 'Schwingungspaket 3000, Block 60',
  },
  {
    load: '30', windows: {
      10: ['3 von 10 Wellen an', '3 bis 3 an (120 Wellen)', '3 bis 3 an', '0 bis 10 an'],
      100: ['30 von 100 Wellen an', '30 bis 30 an (120 Wellen)', '30 bis 30 an', '30 bis 30 an'],
    },
    block: 'Block (30 an, dann 70 aus)',
    angle: null,
    switching: 'Schwingungspaket 1800, Block 60',
  },
  {
    load: '25', windows: { 20: ['5 von 20 Wellen an', '5 bis 5 an (120 Wellen)', '5 bis 5 an', '0 bis 20 an'] },
    block: 'Block (25 an, dann 75 aus)',
    angle: 'α = 113,8°, 6,32 ms nach dem Nulldurchgang',
    switching: 'Schwingungspaket 1500, Block 60',
  },
];

for (const row of SPREAD) {
  test(`the spread beside the ideal and the block, the phase angle and the switching at load ${row.load}`, async () => {
    const { page } = await stoppedAt(130, row.load);
    for (const [n, expected] of Object.entries(row.windows)) {
      await page.click(`input[name="TeachWindow"][value="${n}"]`);
      const figures = await page.$$eval('#TeachSpread dd', (dds) => dds.map((d) => d.textContent));
      assert.deepEqual(figures, expected, `window of ${n}`);
    }
    assert.equal(await text(page, 'TeachBlockTerm'), row.block);
    if (row.angle) assert.equal(await text(page, 'TeachAngle'), row.angle);
    assert.equal(await text(page, 'TeachSwitching'), row.switching);
    if (row.load === '30' && process.env.ZARNOCK_WEB_SHOTS) {
      await page.click('input[name="TeachWindow"][value="10"]');
      await page.setViewport({ width: 1024, height: 800 });
      await page.focus('#TeachLane');
      for (let i = 0; i < 3; ++i) await page.keyboard.press('ArrowLeft');
      mkdirSync(process.env.ZARNOCK_WEB_SHOTS, { recursive: true });
      await page.screenshot({ path: join(process.env.ZARNOCK_WEB_SHOTS, 'web-teach.png'), fullPage: true });
    }
    await page.close();
  });
}

// Every change of load shows when it happens. From a stopped page at load 10: 0 waits for the
// next on-wave (wave 10) and is taken at its end; then 30 is taken at once, and 120 waits again
// (30 is not below 10). Each row: what is entered, the steps after it, and what the page shows.
const CHANGES = [
  { apply: '0', steps: 0, waiting: 'Neue Last 0 % wartet: wirksam mit der nächsten durchgelassenen Welle', for: 'bei 10 %' },
  { steps: 2, waiting: 'Neue Last 0 % wartet: wirksam mit der nächsten durchgelassenen Welle', for: 'bei 10 %',
    sentence: 'Welle 9: Summe 80 + 10 = 90 < 100 → Triac aus' },
  { steps: 1, waiting: '', for: 'bei 0 %', angle: 'α = 180,0°', marks: [],
    sentence: 'Welle 10: Summe 90 + 10 = 100 ≥ 100 → Triac an, neue Summe 0, neue Last 0 % wirksam ab der nächsten Welle' },
  { steps: 1, waiting: '', for: 'bei 0 %', marks: [11], row: [11, '0 nach Warten'],
    sentence: 'Welle 11: Summe 0 + 0 = 0 < 100 → Triac aus' },
  { apply: '30', steps: 0, waiting: '', for: 'bei 30 %' },
  { steps: 1, waiting: '', for: 'bei 30 %', marks: [11, 12], row: [12, '30 sofort'],
    sentence: 'Welle 12: Summe 0 + 30 = 30 < 100 → Triac aus, neue Last 30 % sofort wirksam (alte Last unter 10)' },
  { apply: '120', steps: 2, waiting: 'Neue Last 120 % wartet: wirksam mit der nächsten durchgelassenen Welle', for: 'bei 30 %' },
  { steps: 1, waiting: '', for: 'bei 120 % (wirkt wie 87 %)', marks: [11, 12],
    effect: '120 wirkt wie 87 bis 88 von 100 Wellen: die Summe läuft bei 256 über',
    sentence: 'Welle 15: Summe 90 + 30 = 120 ≥ 100 → Triac an, neue Summe 20, neue Last 120 % wirksam ab der nächsten Welle' },
  { steps: 1, waiting: '', for: 'bei 120 % (wirkt wie 87 %)', marks: [11, 12, 16], row: [16, '120 nach Warten'],
    effect: '120 wirkt wie 87 bis 88 von 100 Wellen: die Summe läuft bei 256 über' },
];

test('every change of load is shown when it happens, and the panels switch with it', async () => {
  const { page } = await stoppedAt(7);
  await page.click('#TeachTableButton');
  let angle = null;
  for (const [i, row] of CHANGES.entries()) {
    if (row.apply) {
      await page.$eval('#Edit1', (entry, t) => { entry.value = t; }, row.apply);
      await clickById(page, 'Button1');
    }
    for (let k = 0; k < row.steps; ++k) await page.click('#TeachStep');
    const shown = await page.evaluate(() => {
      const line = (id) => { const e = document.getElementById(id); return e.hidden ? '' : e.textContent; };
      return {
        waiting: line('TeachWaiting'),
        effect: line('TeachEffect'),
        for: [document.getElementById('TeachSpreadLoad').textContent, document.getElementById('TeachPhaseLoad').textContent],
        marks: document.getElementById('TeachLane').drawn.filter((w) => w.change).map((w) => w.n),
        angle: document.getElementById('TeachAngle').textContent,
        sentence: document.getElementById('TeachSentence').textContent,
        rows: Object.fromEntries([...document.querySelectorAll('#TeachTable tbody tr')]
          .map((tr) => [tr.cells[0].textContent, tr.cells[6].textContent])),
      };
    });
    const at = `row ${i + 1}`;
    assert.equal(shown.waiting, row.waiting, `${at}: waiting line`);
    assert.equal(shown.effect, row.effect ?? '', `${at}: what the load does`);
    assert.deepEqual(shown.for, [row.for, row.for], `${at}: the panels' load`);
    if (row.marks) assert.deepEqual(shown.marks, row.marks, `${at}: marks on the first waves of a new load`);
    if (row.sentence) assert.equal(shown.sentence, row.sentence, `${at}: sentence`);
    if (row.row) assert.equal(shown.rows[row.row[0]], row.row[1], `${at}: the table's change`);
    if (row.angle) assert.match(shown.angle, new RegExp(`^${row.angle}`), `${at}: the phase angle`);
    // The phase angle changes exactly when the panels name a new load.
    if (angle !== null && i > 0) assert.equal(shown.angle !== angle.text, shown.for[0] !== angle.for, `${at}: angle switched with the load`);
    angle = { text: shown.angle, for: shown.for[0] };
  }
  assert.deepEqual(page.pageErrors, []);
  await page.close();
});

test('the window of 100 counts the remembered waves of the load, past the strip\'s wipe', async () => {
  const { page } = await stoppedAt(150);
  await page.click('input[name="TeachWindow"][value="100"]');
  const figures = await page.$$eval('#TeachSpread dd', (dds) => dds.map((d) => d.textContent));
  assert.deepEqual(figures.slice(0, 2), ['10 von 100 Wellen an', '10 bis 10 an (150 Wellen)']);
  await page.close();
});

// "Warum ganze Wellen?": the spectrum of both methods at the load in effect, as a table and as
// the core's two bar charts (2 Hz a pixel: 50 Hz in column 25, 150 Hz in 75).
const SPECTRA = [
  { load: '50', rows: { '25,0 Hz': ['84,9 %', '–'], '150,0 Hz': ['0,0 %', '53,7 %'], '350,0 Hz': ['0,0 %', '17,9 %'] },
    thd: '64,8 %', burst: /alle 2 Wellen, so liegen die Linien im Abstand von 25,0 Hz/ },
  { load: '10', rows: { '45,0 Hz': ['103,5 %', '–'], '150,0 Hz': ['0,0 %', '85,9 %'], '250,0 Hz': ['0,0 %', '62,6 %'] },
    thd: '126,5 %', burst: /alle 10 Wellen/ },
  { load: '0', rows: { '150,0 Hz': ['–', '–'] }, thd: '–', burst: /keine Welle durch/ },
];

for (const row of SPECTRA) {
  test(`the spectrum of both methods at load ${row.load}, as a table and as the core's bar charts`, async () => {
    const { page } = await stoppedAt(20, row.load);
    const shown = await page.evaluate(() => {
      const blue = (id, x) => {
        const data = document.getElementById(id).getContext('2d').getImageData(x, 0, 1, 110).data;
        let rows = 0;
        for (let i = 0; i < data.length; i += 4) if (data[i] === 31 && data[i + 1] === 79 && data[i + 2] === 209) rows += 1;
        return rows;
      };
      return {
        rows: Object.fromEntries([...document.querySelectorAll('#TeachSpectrumTable tbody tr')]
          .map((tr) => [tr.cells[0].textContent, [tr.cells[1].textContent, tr.cells[2].textContent]])),
        thd: document.getElementById('TeachThd').textContent,
        burst: document.getElementById('TeachBurstText').textContent,
        bars: [blue('TeachBurstSpectrum', 25), blue('TeachBurstSpectrum', 75), blue('TeachPhaseSpectrum', 75)],
      };
    });
    for (const [hz, cells] of Object.entries(row.rows)) assert.deepEqual(shown.rows[hz], cells, hz);
    assert.equal(shown.thd, row.thd);
    assert.match(shown.burst, row.burst);
    const on = row.load !== '0';
    assert.deepEqual(shown.bars.map((rows) => rows > 0), [on, false, on], 'bars at 50 Hz, none at 150 Hz for burst fire');
    await page.close();
  });
}

// Each task with a right and a wrong answer (worked out by hand, as in the core's checker test):
// the verdict shows under the task and goes to the polite live region; a wrong answer gets a
// hint and never the answer.
const TASKS = [
  { right: '3', wrong: '4' },
  { right: '10', wrong: '110' },
  { right: '180 ms', wrong: '200' },
  { right: '8', wrong: '7' },
  { right: '113,8°', wrong: '90' },
  { right: '1500 und 60', wrong: '60 und 1500' },
  { right: '87 bis 88', wrong: '100 bis 100' },
];

test('each task is checked by the core: a hint for a wrong answer, the reason for a right one', async () => {
  const page = await openPage(session.browser, session.url);
  assert.equal(await page.$$eval('#TeachTaskList li', (items) => items.length), TASKS.length);
  for (const [i, row] of TASKS.entries()) {
    const n = i + 1;
    assert.equal(await text(page, `TeachTaskF${n}`), '', `task ${n}: nothing shown before a try`);
    for (const [answer, verdict] of [[row.wrong, 'wrong'], [row.right, 'right']]) {
      await page.$eval(`#TeachTaskA${n}`, (input, a) => { input.value = a; }, answer);
      if (verdict === 'wrong') await page.click(`#TeachTaskB${n}`);
      else {
        await page.focus(`#TeachTaskA${n}`);
        await page.keyboard.press('Enter');
      }
      const feedback = await page.$eval(`#TeachTaskF${n}`, (p) => ({ verdict: p.dataset.verdict, text: p.textContent }));
      assert.equal(feedback.verdict, verdict, `task ${n}, "${answer}": ${feedback.text}`);
      assert.match(feedback.text, verdict === 'right' ? /^Richtig: / : /^Noch nicht richtig\. Hinweis: /);
      if (verdict === 'wrong') {
        const number = row.right.match(/\d+/)[0];
        assert.doesNotMatch(feedback.text, new RegExp(`\\b${number}\\b`), `task ${n}: the hint does not give the answer`);
      }
      assert.equal(await text(page, 'TeachLive'), feedback.text, `task ${n}: spoken`);
    }
  }
  const label = await page.$eval('#TeachTaskA1', (input) => input.labels[0].textContent);
  assert.equal(label, 'Antwort');
  assert.deepEqual(page.pageErrors, []);
  await page.close();
});

test('the glossary explains every term, each linked where the section first uses it', async () => {
  const page = await openPage(session.browser, session.url);
  const { terms, links } = await page.evaluate(() => ({
    terms: [...document.querySelectorAll('#TeachGlossary dt')].map((dt) => [dt.id, dt.textContent]),
    links: [...document.querySelectorAll('#Teach a.teach-term')].map((a) => a.getAttribute('href').slice(1)),
  }));
  assert.deepEqual(terms.map(([, t]) => t), ['Welle', 'Triac', 'Nulldurchgang', 'Schwingungspaket', 'Summe', 'Fenster',
    'Bestmöglich', 'Block', 'Phasenanschnitt', 'Zündwinkel α', 'Schaltwechsel']);
  assert.deepEqual([...links].sort(), terms.map(([id]) => id).sort(), 'one link to each term');
  await page.close();
});

// The lane and the mains view lie under the strip, segment under segment, on a wide screen and
// on a phone, and the section fits the screen's width.
const SCREENS = [
  { what: 'wide', width: 1280, height: 900 },
  { what: 'phone', width: 360, height: 740 },
];

for (const screen of SCREENS) {
  test(`the drawings lie under the strip on a ${screen.what} screen`, async () => {
    const page = await openPage(session.browser, session.url);
    await page.setViewport({ width: screen.width, height: screen.height });
    await page.waitForFunction((w) => document.documentElement.clientWidth === w, { timeout: 10000 }, screen.width);
    const boxes = await page.evaluate(() => Object.fromEntries(['Pb', 'TeachLane', 'TeachMains'].map((id) => {
      const r = document.getElementById(id).getBoundingClientRect();
      return [id, { left: r.left, width: r.width }];
    })));
    for (const id of ['TeachLane', 'TeachMains']) {
      assert.ok(Math.abs(boxes[id].left - boxes.Pb.left) < 0.5, `${id} left ${boxes[id].left}, strip ${boxes.Pb.left}`);
      assert.ok(Math.abs(boxes[id].width - boxes.Pb.width) < 0.5, `${id} width ${boxes[id].width}, strip ${boxes.Pb.width}`);
    }
    const overflow = await page.evaluate(() => document.documentElement.scrollWidth - document.documentElement.clientWidth);
    assert.equal(overflow, 0, 'no sideways scrolling');
    await page.close();
  });
}
