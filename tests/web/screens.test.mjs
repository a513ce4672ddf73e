// The page on screens of every size and pixel density, and zoomed: the window's own layout from
// 1004 CSS pixels on, the narrow layout below, the controls at least at their desktop size,
// nothing cut off, overlapping or scrolling sideways, and all 101 marks of the strip's scale of
// one width in screen pixels.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { BACKGROUND, advance, clickById, rgbPixels, startBrowser, waitForTicks } from './browser.mjs';

let session;
before(async () => {
  session = await startBrowser();
});
after(async () => {
  await session?.close();
});

const CONTROLS = ['btnStop', 'Button1', 'Edit1', 'Label1', 'Label2', 'Pb', 'Image1'];
// Where the window's layout puts each control: left, top, width, height in the client area.
const WINDOW = {
  btnStop: [8, 8, 75, 25], Button1: [88, 8, 75, 25], Edit1: [168, 8, 49, 25],
  Label1: [224, 10], Label2: [408, 8], Pb: [1, 40, 1001, 81], Image1: [1, 121, 1001, 79],
};

async function openAt(viewport) {
  const page = await session.browser.newPage();
  page.pageErrors = [];
  page.on('pageerror', (error) => page.pageErrors.push(error.message));
  await page.setViewport(viewport);
  await page.goto(session.url);
  // Two ticks: the scale is drawn.
  await waitForTicks(page, 2);
  return page;
}

const boxes = (page) => page.evaluate((ids) => {
  const form = document.getElementById('Form1').getBoundingClientRect();
  return {
    form: { left: form.left, top: form.top, width: form.width },
    scrollWidth: document.documentElement.scrollWidth,
    viewport: document.documentElement.clientWidth,
    controls: Object.fromEntries(ids.map((id) => {
      const element = document.getElementById(id);
      const r = element.getBoundingClientRect();
      return [id, {
        left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height,
        fits: element.scrollWidth <= element.clientWidth && element.scrollHeight <= element.clientHeight,
      }];
    })),
  };
}, CONTROLS);

// The widths in screen pixels of the marks in the strip's rows that show all 101 of them, and
// where each mark starts.
function markWidths(shot, strip, scale) {
  const left = Math.round(strip.left * scale);
  const right = Math.round(strip.right * scale);
  const rows = [];
  for (let y = Math.round(strip.top * scale); y < Math.round(strip.bottom * scale); ++y) {
    const runs = [];
    const starts = [];
    let run = 0;
    let pure = true;
    for (let x = left; x <= right; ++x) {
      const pixel = x < right ? shot.at(x, y) : BACKGROUND;
      const mark = pixel.some((v, i) => v !== BACKGROUND[i]);
      if (mark) {
        if (!run++) starts.push(x);
        // A crisp mark is black or red, never a blend with the background.
        pure &&= (pixel[0] === 0 || pixel[0] === 255) && pixel[1] === 0 && pixel[2] === 0;
      } else if (run) {
        runs.push(run);
        run = 0;
      }
    }
    if (runs.length === 101) rows.push({ y, widths: new Set(runs), pure, starts });
  }
  return rows;
}

// The runs of drawn (not white) screen pixels in screen row `y` from `left` to `right`.
function drawnRuns(shot, y, left, right) {
  const runs = [];
  for (let x = left; x < right; ++x) {
    if (!shot.at(x, y).some((v) => v < 250)) continue;
    if (runs.at(-1)?.end === x) runs.at(-1).end = x + 1;
    else runs.push({ start: x, end: x + 1 });
  }
  return runs;
}

// Stopped and a few steps on, each wave's bar on the lane and its sine period on the mains view
// lie over the wave's segment of the strip, which starts at the segment's mark (`marks`, in
// screen pixels) and is 10 picture pixels of `factor` screen pixels each wide. The lane's bar
// covers the segment but for one picture pixel either side (the frame of the chosen wave all of
// it); the period's crest lies a quarter, its trough three quarters into the segment.
async function alignedUnderStrip(page, marks, factor, what) {
  if (await page.$eval('#btnStop', (b) => b.textContent) === 'Stop') await clickById(page, 'btnStop');
  for (let i = 0; i < 5; ++i) await clickById(page, 'TeachStep');
  // Each view is scrolled into sight and photographed on its own: on a phone the two need not
  // fit the screen together.
  const inSight = async (id) => {
    const { segments, box, scale } = await page.evaluate(async (id) => {
      document.getElementById(id).scrollIntoView();
      await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
      // The picture fills the content box; a phone's touch target pads the mains view.
      const element = document.getElementById(id);
      const r = element.getBoundingClientRect();
      const style = getComputedStyle(element);
      const inset = (side) => parseFloat(style[`padding${side}`]) + parseFloat(style[`border${side}Width`]);
      return {
        segments: document.getElementById('TeachLane').drawn.map((w) => w.seg),
        box: {
          top: r.top + inset('Top'), bottom: r.bottom - inset('Bottom'),
          left: r.left + inset('Left'), right: r.right - inset('Right'),
        },
        scale: devicePixelRatio,
      };
    }, id);
    return { segments, box, scale, shot: rgbPixels(Buffer.from(await page.screenshot())) };
  };
  const views = { lane: await inSight('TeachLane'), mains: await inSight('TeachMains') };
  const { lane, mains } = views;
  const { segments } = lane;
  assert.ok(segments.length >= 5, `${what}: ${segments.length} waves on the lane`);

  // In a row just above the lane's line of sum 0. The latest wave, chosen while no other is,
  // carries the frame of the chosen wave, which spans its whole segment.
  const bars = drawnRuns(lane.shot, Math.round(lane.box.top * lane.scale) + Math.floor(109.5 * factor),
    Math.round(lane.box.left * lane.scale), Math.round(lane.box.right * lane.scale));
  assert.deepEqual(bars.map((r) => [r.start, r.end]),
    segments.map((s, k) => (k === segments.length - 1 ? [marks[s], marks[s] + 10 * factor]
      : [marks[s] + factor, marks[s] + 9 * factor])), `${what}: the lane's bars and the chosen wave's frame`);
  // On the mains view the frame's sides run through the latest wave's period: the others are
  // measured, in the screen rows of their crests and troughs (the first and the last rows drawn).
  const framed = marks[segments.at(-1)];
  const rows = [];
  for (let y = Math.ceil(mains.box.top * mains.scale); y < Math.floor(mains.box.bottom * mains.scale); ++y) {
    const runs = drawnRuns(mains.shot, y, Math.round(mains.box.left * mains.scale),
      Math.round(mains.box.right * mains.scale)).filter((run) => run.end <= framed);
    if (runs.length) rows.push(runs);
  }
  for (const [periods, part, where] of [[rows[0], 0.25, 'crest'], [rows.at(-1), 0.75, 'trough']]) {
    assert.equal(periods?.length, segments.length - 1, `${what}: sine periods at their ${where}s`);
    periods.forEach((run, k) => {
      const segment = marks[segments[k]];
      const middle = (run.start + run.end) / 2;
      assert.ok(run.start >= segment && run.end <= segment + 10 * factor &&
        Math.abs(middle - (segment + part * 10 * factor)) <= factor,
      `${what}: wave ${k}'s ${where} at ${run.start}..${run.end}, its segment from ${segment}`);
    });
  }
}

test('every screen: controls at least at their desktop size, nothing cut off, overlapping or scrolling sideways, marks of one width, the teaching drawings under the strip\'s segments', async () => {
  // Screens, with the number of screen pixels per picture pixel that fits; 640 x 400 at 2 is a
  // 1280 x 800 window zoomed to 200 %.
  const cases = [
    { what: 'desktop', viewport: { width: 1280, height: 800, deviceScaleFactor: 1 }, factor: 1 },
    { what: 'laptop at 125 %', viewport: { width: 1536, height: 864, deviceScaleFactor: 1.25 }, factor: 1 },
    { what: 'laptop at 150 %', viewport: { width: 1280, height: 800, deviceScaleFactor: 1.5 }, factor: 1 },
    { what: 'laptop at 175 %', viewport: { width: 1097, height: 617, deviceScaleFactor: 1.75 }, factor: 1 },
    { what: 'window at 200 %', viewport: { width: 1280, height: 800, deviceScaleFactor: 2 }, factor: 2 },
    { what: 'phone', viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true }, factor: 1, shot: 'web-phone.png' },
    { what: 'tablet', viewport: { width: 768, height: 1024, deviceScaleFactor: 2, isMobile: true, hasTouch: true }, factor: 1, shot: 'web-tablet.png' },
    { what: 'zoomed to 200 %', viewport: { width: 640, height: 400, deviceScaleFactor: 2 }, factor: 1 },
    { what: 'zoomed to 300 %', viewport: { width: 427, height: 267, deviceScaleFactor: 3 }, factor: 1 },
  ];
  for (const c of cases) {
    const { width, deviceScaleFactor: scale } = c.viewport;
    const what = `${c.what} (${width} at ${scale})`;
    const page = await openAt(c.viewport);
    const layout = await boxes(page);
    const { controls: at } = layout;

    assert.ok(layout.scrollWidth <= layout.viewport, `${what}: scrolls sideways (${layout.scrollWidth})`);
    if (width >= 1004) {
      // The window's layout, centred.
      assert.equal(layout.form.width, 1004, what);
      for (const [id, expected] of Object.entries(WINDOW)) {
        const seen = [at[id].left - layout.form.left, at[id].top - layout.form.top, at[id].width, at[id].height];
        assert.deepEqual(seen.slice(0, expected.length), expected, `${what}: ${id}`);
      }
    }
    for (const id of ['btnStop', 'Button1']) {
      assert.ok(at[id].width >= 75 && at[id].height >= 25, `${what}: ${id} is ${at[id].width} x ${at[id].height}`);
    }
    assert.ok(at.Edit1.width >= 49 && at.Edit1.height >= 25, `${what}: the entry is ${at.Edit1.width} x ${at.Edit1.height}`);
    for (const id of CONTROLS) {
      assert.ok(at[id].fits, `${what}: ${id}'s content is cut off`);
      assert.ok(at[id].left >= 0 && at[id].right <= layout.viewport, `${what}: ${id} leaves the screen`);
    }
    for (let i = 0; i < CONTROLS.length; ++i) {
      for (let j = i + 1; j < CONTROLS.length; ++j) {
        const a = at[CONTROLS[i]];
        const b = at[CONTROLS[j]];
        const overlap = a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
        assert.ok(!overlap, `${what}: ${CONTROLS[i]} overlaps ${CONTROLS[j]}`);
      }
    }

    // The strip in sight: on a narrow screen the large view stands above it.
    await page.evaluate(() => document.getElementById('Pb').scrollIntoView());
    const png = Buffer.from(await page.screenshot());
    const rows = markWidths(rgbPixels(png), (await boxes(page)).controls.Pb, scale);
    assert.ok(rows.length >= 9 * c.factor, `${what}: ${rows.length} rows show the 101 marks`);
    for (const row of rows) {
      assert.deepEqual([...row.widths], [c.factor], `${what}: mark widths in screen row ${row.y}`);
      assert.ok(row.pure, `${what}: marks blended with the background in screen row ${row.y}`);
    }

    if (c.viewport.hasTouch) {
      await page.tap('#btnStop');
      assert.equal(await page.$eval('#btnStop', (b) => b.textContent), 'Start', `${what}: a tap on "Stop"`);
    }
    await alignedUnderStrip(page, rows[0].starts, c.factor, what);

    if (c.shot && process.env.ZARNOCK_WEB_SHOTS) {
      // For the README: running again, 40 waves on.
      await clickById(page, 'btnStop');
      await advance(page, 40 * 500);
      mkdirSync(process.env.ZARNOCK_WEB_SHOTS, { recursive: true });
      await page.screenshot({ path: join(process.env.ZARNOCK_WEB_SHOTS, c.shot), clip: { x: 0, y: 0, width, height: Math.ceil(at.Image1.bottom + 2) } });
    }
    assert.deepEqual(page.pageErrors, [], what);
    await page.close();
  }
});

test('below one screen pixel per picture pixel the strip is shrunk and smoothed, whole', async () => {
  const page = await openAt({ width: 600, height: 400, deviceScaleFactor: 1 });
  const layout = await boxes(page);
  assert.ok(layout.scrollWidth <= 600);
  assert.ok(layout.controls.Pb.width <= 598 && layout.controls.Pb.width > 590, JSON.stringify(layout.controls.Pb));
  // Scaled down, no column of the picture is simply dropped: the long red marks all show, as
  // reddish columns (blended, not pure).
  const shot = rgbPixels(Buffer.from(await page.screenshot()));
  const { Pb: strip } = layout.controls;
  let reddest = 0;
  for (let y = Math.round(strip.top); y < Math.round(strip.bottom); ++y) {
    let red = 0;
    let inRed = false;
    for (let x = Math.round(strip.left); x < Math.round(strip.right); ++x) {
      const [r, g, b] = shot.at(x, y);
      const isRed = r > g + 40 && r > b - 40 && g < 150;
      if (isRed && !inRed) ++red;
      inRed = isRed;
    }
    reddest = Math.max(reddest, red);
  }
  assert.equal(reddest, 11, 'the 11 long red marks');
  await page.close();
});

test('a minimum font size of 20 makes the buttons grow instead of cutting their text', async () => {
  const own = await startBrowser({ preferences: { webkit: { webprefs: { minimum_font_size: 20 } } } });
  try {
    const page = await own.browser.newPage();
    await page.setViewport({ width: 1280, height: 800 });
    await page.goto(own.url);
    await page.waitForFunction(() => performance.getEntriesByName('zarnock-ready').length > 0);
    assert.equal(await page.$eval('#Button1', (b) => getComputedStyle(b).fontSize), '20px', 'the setting applies');
    const layout = await boxes(page);
    for (const id of ['btnStop', 'Button1', 'Edit1']) {
      assert.ok(layout.controls[id].fits, `${id}'s text is cut off: ${JSON.stringify(layout.controls[id])}`);
    }
    assert.ok(layout.controls.Button1.width > 75, 'the button grew');
    for (const [a, b] of [['btnStop', 'Button1'], ['Button1', 'Edit1'], ['Edit1', 'Label1'], ['Label1', 'Label2']]) {
      const first = layout.controls[a];
      const second = layout.controls[b];
      assert.ok(first.right <= second.left || first.bottom <= second.top, `${a} overlaps ${b}`);
    }
  } finally {
    await own.close();
  }
});

test('the error box fits the screen of a phone', async () => {
  const page = await openAt({ width: 320, height: 480, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  await page.$eval('#Edit1', (entry) => { entry.value = 'x'.repeat(5000); });
  await page.$eval('#Button1', (button) => button.click());
  const box = await page.$eval('#ErrorBox', (dialog) => {
    const r = dialog.getBoundingClientRect();
    return { open: dialog.open, left: r.left, top: r.top, right: r.right, bottom: r.bottom };
  });
  assert.ok(box.open);
  assert.ok(box.left >= 0 && box.top >= 0 && box.right <= 320 && box.bottom <= 480, JSON.stringify(box));
  assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= 320), 'scrolls sideways');
  await page.close();
});
